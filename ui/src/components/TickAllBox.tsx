interface TickAllBoxProps {
  checked: boolean;
  // Called with true to tick every row shown, false to untick them.
  onChange: (on: boolean) => void;
  className?: string;
}

// The box above a list's tick column: ticks or unticks every row shown.
export function TickAllBox({ checked, onChange, className }: TickAllBoxProps) {
  return (
    <input
      type="checkbox"
      title="Tout cocher / décocher"
      aria-label="Tout cocher / décocher"
      checked={checked}
      onChange={(e) => onChange(e.target.checked)}
      className={className}
    />
  );
}
