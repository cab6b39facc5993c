// The one look of the screens' table heads and cells.
export const headCell = "px-2 py-2 text-left text-[11px] font-black uppercase tracking-wide";
export const bodyCell = "px-2 py-2 align-top";
// Body rows alternate white and cream.
export function stripedRow(index: number): string {
  return index % 2 ? "border-b border-wood-soft bg-wood-cream" : "border-b border-wood-soft bg-white";
}
