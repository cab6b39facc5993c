import type { ReactNode } from "react";
import { cx } from "../common/classNames";
import { inputClass } from "./inputStyle";

interface ListSearchBarProps {
  // The field's accessible name.
  label: string;
  placeholder: string;
  typed: string;
  onTyped: (typed: string) => void;
  // What stands at the right of the field: a counter, a button.
  children?: ReactNode;
  className?: string;
}

// The search field above a list, with what goes beside it.
export function ListSearchBar({ label, placeholder, typed, onTyped, children, className }: ListSearchBarProps) {
  return (
    <div className={cx("flex items-center gap-3", className)}>
      <input className={cx(inputClass, "flex-1")} type="search" aria-label={label} placeholder={placeholder} value={typed} onChange={(e) => onTyped(e.target.value)} />
      {children}
    </div>
  );
}

// A list's counter ("12 RÉFÉRENCES", "3 fiche(s)").
export function CountBadge({ testId, children }: { testId: string; children: ReactNode }) {
  return (
    <span className="whitespace-nowrap rounded-full bg-wood-brown px-3 py-1 text-xs font-black text-wood-cream" data-testid={testId}>
      {children}
    </span>
  );
}
