import type { ButtonHTMLAttributes } from "react";
import type { LucideIcon } from "lucide-react";
import { RaisedButton, type RaisedStyle } from "./RaisedButton";
import { cx } from "../common/classNames";

interface IconButtonProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, "title" | "aria-label" | "children"> {
  // The tooltip, which is also the button's accessible name: an icon alone says nothing to a
  // screen reader.
  label: string;
  icon: LucideIcon;
  look?: RaisedStyle;
  size?: number;
}

export function IconButton({ label, icon: Icon, look = "light", size = 16, className, ...rest }: IconButtonProps) {
  return (
    <RaisedButton
      look={look}
      title={label}
      aria-label={label}
      className={cx("inline-flex items-center justify-center p-2", className)}
      {...rest}
    >
      <Icon size={size} aria-hidden="true" />
    </RaisedButton>
  );
}
