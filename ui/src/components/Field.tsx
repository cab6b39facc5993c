import { cloneElement, isValidElement, useId, type ReactElement, type ReactNode } from "react";
import { cx } from "../common/classNames";

interface FieldProps {
  // The text shown above the control, which is also the control's accessible name.
  label: ReactNode;
  // One input, select or textarea; it receives the id the label points at.
  children: ReactElement<{ id?: string }>;
  hint?: ReactNode;
  className?: string;
}

export function Field({ label, children, hint, className }: FieldProps) {
  const generated = useId();
  const id = (isValidElement(children) && children.props.id) || generated;
  return (
    <div className={cx("flex flex-col gap-1", className)}>
      <label htmlFor={id} className="text-[11px] font-bold tracking-wide text-wood-muted">
        {label}
      </label>
      {cloneElement(children, { id })}
      {hint ? <p className="text-xs text-wood-muted">{hint}</p> : null}
    </div>
  );
}
