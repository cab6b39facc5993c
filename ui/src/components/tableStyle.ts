// The one look of the screens' table heads and cells.
export const headCell = "px-2 py-2 text-left text-[11px] font-black uppercase tracking-wide";
export const bodyCell = "px-2 py-2 align-top";
