import { useState, type ReactNode } from "react";
import { AnimatePresence, motion } from "motion/react";
import type { KoralisApp } from "../api/types";
import { Footer } from "./Footer";
import { Header } from "./Header";
import { MinuteTickContext, useMinuteCounter } from "./minuteTick";
import { resolveScreen, type ScreenId } from "./navigation";
import { SCREENS } from "./routes";
import { TitleBar } from "./TitleBar";

interface ShellProps {
  // The bridge object, present only inside the window: it brings the title bar.
  app?: KoralisApp;
  // Stacked above the header on every screen (the overdue-debt banner).
  banner?: ReactNode;
  initialScreen?: string;
}

const PHASE = { duration: 0.2 };

export function Shell({ app, banner, initialScreen = "dashboard" }: ShellProps) {
  const [current, setCurrent] = useState<ScreenId>(() => resolveScreen(initialScreen));
  // Counts the visits: a screen left and come back to before its exit has finished is a new visit
  // too, where reusing its key would bring the leaving screen back with what it held.
  const [visit, setVisit] = useState(0);
  const tick = useMinuteCounter();
  const Screen = SCREENS[current];

  function navigate(screen: ScreenId) {
    if (screen === current) return;
    setCurrent(screen);
    setVisit((count) => count + 1);
  }

  return (
    <MinuteTickContext.Provider value={tick}>
      {app ? <TitleBar app={app} /> : null}
      <div
        className="flex h-full flex-col overflow-hidden pt-8"
        style={{
          background:
            "radial-gradient(circle at 12% 10%, rgba(255,248,240,0.22), transparent 24%), linear-gradient(135deg, #4c261c, #6b3529 48%, #7b3f46)",
        }}
      >
        {banner ? <div className="shrink-0">{banner}</div> : null}
        <Header current={current} onNavigate={(screen) => navigate(resolveScreen(screen))} />
        <main className="min-h-0 flex-1 overflow-auto p-3 sm:p-6" data-scroll-area>
          <div className="mx-auto max-w-[1400px]">
            {/* Keyed by screen: leaving a screen unmounts it, so each visit starts afresh. */}
            <AnimatePresence mode="wait" initial={false}>
              <motion.div
                key={`${current}-${visit}`}
                data-screen={current}
                initial={{ opacity: 0, y: 10 }}
                animate={{ opacity: 1, y: 0, transition: PHASE }}
                exit={{ opacity: 0, y: -10, transition: PHASE }}
              >
                <Screen />
              </motion.div>
            </AnimatePresence>
          </div>
        </main>
        <Footer />
      </div>
    </MinuteTickContext.Provider>
  );
}
