import type { MouseEvent, ReactNode } from "react";
import type { KoralisApp } from "../api/types";

// The window has no system frame, so the page draws the bar: a drag region with the centred
// title and the three window buttons. Only shown inside the window.
export function TitleBar({ app }: { app: KoralisApp }) {
  // Window commands are fire-and-forget: a failure changes nothing the user could act on.
  const send = (action: () => Promise<unknown>) => () => void action().catch(() => undefined);
  // A press on a button must neither start a window move nor reach the bar.
  const keepPress = (event: MouseEvent) => event.stopPropagation();

  return (
    <div
      data-koralis-drag=""
      className="fixed inset-x-0 top-0 z-[99999] flex h-8 select-none items-center justify-end border-b border-[rgba(255,248,240,0.18)]"
      style={{ background: "linear-gradient(135deg, rgba(76,38,28,0.98), rgba(183,110,121,0.98))" }}
    >
      <span
        data-koralis-drag=""
        className="pointer-events-none absolute left-1/2 -translate-x-1/2 text-[10px] font-bold uppercase tracking-[0.15em] text-wood-cream"
      >
        ZUZORIZ KORALIS
      </span>
      <div className="relative flex h-full" onMouseDown={keepPress} onDoubleClick={keepPress}>
        <WindowButton label="Minimiser" onClick={send(() => app.minimizeWindow())}>
          <span className="text-[18px] leading-none">‒</span>
        </WindowButton>
        <WindowButton label="Agrandir / Restaurer" onClick={send(() => app.toggleMaximizeWindow())}>
          <span className="block size-[10px] rounded-[1px] border-[1.5px] border-current" />
        </WindowButton>
        <WindowButton label="Fermer" danger onClick={send(() => app.closeWindow())}>
          <span className="text-[20px] leading-none">✕</span>
        </WindowButton>
      </div>
    </div>
  );
}

interface WindowButtonProps {
  label: string;
  danger?: boolean;
  onClick: () => void;
  children: ReactNode;
}

function WindowButton({ label, danger, onClick, children }: WindowButtonProps) {
  const hover = danger
    ? "transition-colors duration-150 hover:bg-[#dc2626] hover:text-white"
    : "hover:bg-[rgba(255,248,240,0.14)]";
  return (
    <button
      type="button"
      title={label}
      aria-label={label}
      onClick={onClick}
      className={`flex h-8 w-[46px] cursor-default items-center justify-center border-0 bg-transparent text-wood-cream outline-offset-[-2px] ${hover}`}
    >
      {children}
    </button>
  );
}
