import { useId } from "react";

// What a screen shows until its own content is built: its title, and nothing invented.
export function ScreenPlaceholder({ title }: { title: string }) {
  const headingId = useId();
  return (
    <section aria-labelledby={headingId} className="rounded-3xl bg-wood-cream/95 p-6 shadow-xl">
      <h1 id={headingId} className="text-xl font-black uppercase tracking-wide text-wood-dark">
        {title}
      </h1>
    </section>
  );
}
