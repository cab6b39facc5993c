import { Clock } from "lucide-react";
import { cx, formatDateTime } from "../common";
import { isDue } from "./settlement";

interface DueDateProps {
  date?: string;
  // Red and pulsing once the date is reached, unless nothing is left to pay.
  alert: boolean;
  now: number;
  // The colour while the date is still ahead.
  restClassName?: string;
  clock?: boolean;
  pulse?: boolean;
}

export function DueDate({ date, alert, now, restClassName = "text-wood-muted", clock = false, pulse = true }: DueDateProps) {
  if (!date) return <span>{clock ? "-" : "—"}</span>;
  const due = alert && isDue(date, now);
  return (
    <span className={cx("inline-flex items-center gap-1 whitespace-nowrap", due ? cx("font-bold text-red-600", pulse && "animate-pulse") : restClassName)}>
      {clock ? <Clock size={13} aria-hidden="true" /> : null}
      {formatDateTime(date)}
    </span>
  );
}
