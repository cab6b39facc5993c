import { useEffect, useId, useRef, type KeyboardEvent, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { X } from "lucide-react";
import { cx } from "../common/classNames";
import { focusableIn } from "./focusable";
import { IconButton } from "./IconButton";

interface DialogProps {
  title: ReactNode;
  // When given, the dialog has a close button and Escape closes it too.
  onClose?: () => void;
  children: ReactNode;
  className?: string;
}

// A modal dialog over the whole window. Focus moves into it, Tab stays inside it, and focus
// returns where it was when the dialog goes, so keyboard users never lose their place.
export function Dialog({ title, onClose, children, className }: DialogProps) {
  const titleId = useId();
  const panel = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const previous = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const root = panel.current;
    if (root) (focusableIn(root).find((el) => !el.dataset.dialogClose) ?? root).focus();
    return () => previous?.focus();
  }, []);

  function onKeyDown(event: KeyboardEvent<HTMLDivElement>) {
    if (event.key === "Escape" && onClose) {
      event.stopPropagation();
      onClose();
      return;
    }
    if (event.key !== "Tab" || !panel.current) return;
    const items = focusableIn(panel.current);
    const first = items[0];
    const last = items[items.length - 1];
    if (!first || !last) {
      event.preventDefault();
      return;
    }
    const active = document.activeElement;
    if (event.shiftKey && (active === first || active === panel.current)) {
      event.preventDefault();
      last.focus();
    } else if (!event.shiftKey && active === last) {
      event.preventDefault();
      first.focus();
    }
  }

  return createPortal(
    <div className="fixed inset-0 z-[9000] flex items-center justify-center bg-black/55 p-4 pt-12">
      <div
        ref={panel}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        tabIndex={-1}
        onKeyDown={onKeyDown}
        className={cx(
          "max-h-full w-full max-w-lg overflow-auto rounded-2xl bg-wood-cream p-5 text-wood-dark shadow-2xl outline-none",
          className,
        )}
      >
        <div className="mb-4 flex items-start justify-between gap-3">
          <h2 id={titleId} className="text-base font-black tracking-wide">
            {title}
          </h2>
          {onClose ? <IconButton label="Fermer" icon={X} onClick={onClose} data-dialog-close="true" /> : null}
        </div>
        {children}
      </div>
    </div>,
    document.body,
  );
}
