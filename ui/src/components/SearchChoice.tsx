import { useId, useState, type KeyboardEvent, type UIEvent } from "react";
import { useLiveQuery, useSearchText, type ListWindow, type WindowAnswer } from "../api";
import { cx } from "../common/classNames";
import { inputClass } from "./inputStyle";

// Where a choice finds its entries: a growing list's own command, searched by the core, and what
// the field says of it.
export interface ChoiceSource<Entry> {
  read: (search: string, window: ListWindow) => Promise<WindowAnswer<Entry>>;
  tables: readonly string[];
  // The field's placeholder while it searches ("Rechercher un produit du stock...").
  searchPlaceholder: string;
  // The last line of the list while more entries match than it shows.
  moreText: (count: number) => string;
}

// The list opens with this many entries and grows by as many each time it is scrolled or walked
// to its end, so every match stays reachable without reading the whole list at once.
export const CHOICE_ROWS = 50;
// How close to its end (in pixels) the scrolled list asks for the next entries.
const NEAR_END_PX = 48;

interface SearchChoiceProps<Entry extends { id: number }> {
  // The field's label, also its accessible name.
  label: string;
  // The first entry, which means none.
  noneText: string;
  source: ChoiceSource<Entry>;
  // How an entry is named, in the list and in the field once chosen.
  entryText: (entry: Entry) => string;
  chosen: Entry | undefined;
  onChoose: (entry: Entry | undefined) => void;
  // A form holding a required choice does not submit while none is chosen.
  required?: boolean;
  className?: string;
}

// The choice of one record of a list that grows (products, contacts): a field that searches the
// list in the core and offers the matches, instead of a selector that could only hold the first
// few hundred. The first entry stands for none.
export function SearchChoice<Entry extends { id: number }>({
  label,
  noneText,
  source,
  entryText,
  chosen,
  onChoose,
  required,
  className,
}: SearchChoiceProps<Entry>) {
  const id = useId();
  const listId = `${id}-list`;
  const [open, setOpen] = useState(false);
  const [typed, setTyped] = useState("");
  const [active, setActive] = useState(0);
  const [limit, setLimit] = useState(CHOICE_ROWS);
  const search = useSearchText(typed);
  // `source` is a module constant: a new one at each render would read again at each render.
  const shown = useLiveQuery(
    async () => (open ? { search, answer: await source.read(search, { offset: 0, limit }) } : undefined),
    [open, search, limit, source],
    source.tables,
  );
  const found = open ? (shown?.answer.rows ?? []) : [];
  const entries: (Entry | undefined)[] = [undefined, ...found];
  const more = (shown?.answer.matchCount ?? 0) - found.length;
  // The entries still answer an earlier text while the core reads the one typed.
  const current = shown?.search === typed;
  const activeIndex = Math.min(active, entries.length - 1);

  function openList() {
    setOpen(true);
    setActive(0);
  }

  function close() {
    setOpen(false);
    setTyped("");
    setLimit(CHOICE_ROWS);
  }

  function choose(entry: Entry | undefined) {
    onChoose(entry);
    close();
  }

  function showMore() {
    if (more > 0 && found.length >= limit) setLimit(limit + CHOICE_ROWS);
  }

  function onKeyDown(event: KeyboardEvent<HTMLInputElement>) {
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      if (!open) setOpen(true);
      const step = event.key === "ArrowDown" ? 1 : -1;
      const next = Math.min(Math.max(activeIndex + step, 0), entries.length - 1);
      if (next === entries.length - 1) showMore();
      setActive(next);
      document.getElementById(`${id}-entry-${next}`)?.scrollIntoView({ block: "nearest" });
    } else if (event.key === "Enter" && open) {
      event.preventDefault();
      // Enter before the matches of what was typed arrive would take an entry of the old list.
      if (current) choose(entries[activeIndex]);
    } else if (event.key === "Escape" && open) {
      event.preventDefault();
      close();
    }
  }

  function onScroll(event: UIEvent<HTMLUListElement>) {
    const list = event.currentTarget;
    if (list.scrollHeight - list.scrollTop - list.clientHeight < NEAR_END_PX) showMore();
  }

  return (
    <div className={cx("relative flex flex-col gap-1", className)}>
      <label htmlFor={id} className="text-[11px] font-bold tracking-wide text-wood-muted">
        {label}
      </label>
      <input
        id={id}
        className={inputClass}
        role="combobox"
        aria-expanded={open}
        aria-controls={listId}
        aria-autocomplete="list"
        aria-activedescendant={open ? `${id}-entry-${activeIndex}` : undefined}
        autoComplete="off"
        required={required}
        placeholder={open ? source.searchPlaceholder : noneText}
        value={open ? typed : chosen ? entryText(chosen) : ""}
        onFocus={openList}
        // The field keeps its focus once an entry is chosen: a click opens the list again.
        onClick={() => {
          if (!open) openList();
        }}
        onBlur={close}
        onChange={(event) => {
          setOpen(true);
          setTyped(event.target.value);
          // Typing looks for a record: Enter takes the first match rather than none.
          setActive(event.target.value ? 1 : 0);
          setLimit(CHOICE_ROWS);
        }}
        onKeyDown={onKeyDown}
      />
      {open ? (
        <ul
          id={listId}
          role="listbox"
          aria-label={label}
          onScroll={onScroll}
          className="absolute left-0 right-0 top-full z-30 mt-1 max-h-72 overflow-y-auto rounded-lg border border-wood-muted/40 bg-white py-1 text-sm shadow-xl"
        >
          {entries.map((entry, index) => (
            <li
              key={entry?.id ?? "none"}
              id={`${id}-entry-${index}`}
              role="option"
              aria-selected={index === activeIndex}
              className={cx("cursor-pointer px-3 py-1.5", index === activeIndex ? "bg-wood-soft" : "", entry ? "" : "text-wood-muted")}
              // Chosen before the field loses its focus, which would close the list first.
              onMouseDown={(event) => {
                event.preventDefault();
                choose(entry);
              }}
              onMouseEnter={() => setActive(index)}
            >
              {entry ? entryText(entry) : noneText}
            </li>
          ))}
          {more > 0 ? (
            <li role="presentation" className="px-3 py-1.5 text-xs italic text-wood-muted">
              {source.moreText(more)}
            </li>
          ) : null}
        </ul>
      ) : null}
    </div>
  );
}
