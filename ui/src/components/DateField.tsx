import { useLayoutEffect, useRef, useState, type InputHTMLAttributes } from "react";
import { cx } from "../common/classNames";
import { DAY_FORM, TIME_FORM, maskedText, type FieldForm } from "./frenchFieldText";
import { inputClass } from "./inputStyle";

type InputProps = Omit<InputHTMLAttributes<HTMLInputElement>, "value" | "onChange" | "type" | "placeholder">;

interface FrenchFieldProps extends InputProps {
  // YYYY-MM-DD for a day, HH:MM for a time, "" for none: the values of the web view's own fields.
  value: string;
  // Called with the new value when the text becomes a complete day or time, or is emptied; a text
  // still being typed, or one that names no day, reads "" as the web view's field does.
  onChange: (value: string) => void;
}

// A field of the page's own that is written the French way on every machine (frenchFieldText.ts).
// A text that names no day or time blocks the form with a French message, as a missing required
// one does.
function FrenchField({ textForm: form, value, onChange, required, className, onBlur, ...rest }: FrenchFieldProps & { textForm: FieldForm }) {
  const input = useRef<HTMLInputElement>(null);
  const [text, setText] = useState(() => form.toText(value));
  // The value the text stands for. A value set from outside (a form emptied, a row copied into
  // the form) replaces the text.
  const [shown, setShown] = useState(value);
  if (value !== shown) {
    setShown(value);
    setText(form.toText(value));
  }

  const unreadable = text !== "" && form.toValue(text) === undefined;
  useLayoutEffect(() => {
    const message = unreadable ? form.invalidText : required && text === "" ? form.missingText : "";
    input.current?.setCustomValidity(message);
  }, [form, unreadable, required, text]);

  function type(typed: string) {
    const next = maskedText(typed, text, form);
    setText(next);
    const nextValue = form.toValue(next) ?? "";
    if (nextValue !== shown) {
      setShown(nextValue);
      onChange(nextValue);
    }
  }

  return (
    <input
      ref={input}
      {...rest}
      type="text"
      inputMode="numeric"
      autoComplete="off"
      placeholder={form.placeholder}
      maxLength={form.parts.reduce((sum, digits) => sum + digits + 1, -1)}
      required={required}
      aria-invalid={unreadable || undefined}
      className={cx(inputClass, "tabular-nums aria-invalid:border-red-500", className)}
      value={text}
      onChange={(event) => type(event.target.value)}
      onBlur={(event) => {
        // 1/5/2026 is shown back as 01/05/2026 once the user leaves the field.
        const complete = form.toValue(text);
        if (complete) setText(form.toText(complete));
        onBlur?.(event);
      }}
    />
  );
}

// A calendar day, typed and shown as JJ/MM/AAAA; its value is YYYY-MM-DD.
export function DateField(props: FrenchFieldProps) {
  return <FrenchField textForm={DAY_FORM} {...props} />;
}

// A time of day on the 24-hour clock, typed and shown as HH:MM; its value is HH:MM.
export function TimeField(props: FrenchFieldProps) {
  return <FrenchField textForm={TIME_FORM} {...props} />;
}
