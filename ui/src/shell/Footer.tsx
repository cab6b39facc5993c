export function Footer() {
  return (
    <footer className="mx-6 mb-6 flex h-12 shrink-0 items-center justify-center rounded-2xl bg-rosewood shadow-lg">
      <p className="text-center text-[9px] font-bold uppercase tracking-[0.25em] text-wood-cream/80">
        © {new Date().getFullYear()} ZUZORIZ KORALIS — Tous droits réservés
      </p>
    </footer>
  );
}
