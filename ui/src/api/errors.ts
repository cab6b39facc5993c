// A failed command, as both transports report it. `kind` tells a refusal the user must read
// ("user": its text is French and shown as it stands) from a caller mistake ("argument") and from
// an unexpected failure ("internal"), for which screens show their own fixed message. A list's
// figures give way to any later call ("superseded"): asked again while still wanted, never shown.

export type ErrorKind = "argument" | "user" | "internal" | "superseded";

const KINDS: readonly ErrorKind[] = ["argument", "user", "internal", "superseded"];

export class CommandError extends Error {
  readonly kind: ErrorKind;
  readonly command: string;

  constructor(message: string, kind: ErrorKind, command: string) {
    super(message);
    this.name = "CommandError";
    this.kind = kind;
    this.command = command;
  }
}

export function errorKind(value: unknown): ErrorKind | undefined {
  return KINDS.find((kind) => kind === value);
}

export function isUserRefusal(error: unknown): error is CommandError {
  return error instanceof CommandError && error.kind === "user";
}

export function isSuperseded(error: unknown): boolean {
  return error instanceof CommandError && error.kind === "superseded";
}

// The text to show or log for any thrown value.
export function errorText(error: unknown): string {
  if (error instanceof Error) return error.message;
  return String(error);
}
