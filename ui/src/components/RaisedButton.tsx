import type { ButtonHTMLAttributes } from "react";
import { cx } from "../common/classNames";

export type RaisedStyle = "primary" | "light" | "grey" | "menu" | "active";

interface RaisedButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  look?: RaisedStyle;
}

// The shared raised button: lifts under the pointer, sinks while pressed.
export function RaisedButton({ look = "primary", className, type = "button", ...rest }: RaisedButtonProps) {
  return <button type={type} className={cx("btn-raised rounded-xl", `btn-${look}`, className)} {...rest} />;
}
