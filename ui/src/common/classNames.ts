type ClassPart = string | false | null | undefined | Record<string, boolean | null | undefined>;

// Joins style names, keeping only those whose condition holds.
export function cx(...parts: ClassPart[]): string {
  const names: string[] = [];
  for (const part of parts) {
    if (!part) continue;
    if (typeof part === "string") {
      names.push(part);
      continue;
    }
    for (const [name, keep] of Object.entries(part)) if (keep) names.push(name);
  }
  return names.join(" ");
}
