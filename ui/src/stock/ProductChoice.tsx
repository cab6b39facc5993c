import { useId, useState, type KeyboardEvent } from "react";
import { useLiveQuery, useSearchText } from "../api";
import { cx } from "../common";
import { inputClass } from "../components";
import { productList } from "./queries";
import type { Product } from "./types";

// A shop holds one product per serial-numbered phone, too many for a plain selector: the choice
// is a field that searches the stock (the stock list's own search) and offers the first matches.
export const CHOICE_ROWS = 50;

interface ProductChoiceProps {
  // The field's label, also its accessible name.
  label: string;
  // The first entry, which means no product.
  noneText: string;
  // How an entry names its product ("iPhone 15 — stock actuel : 3").
  entryText: (product: Product) => string;
  chosen: Product | undefined;
  onChoose: (product: Product | undefined) => void;
  className?: string;
}

export function ProductChoice({ label, noneText, entryText, chosen, onChoose, className }: ProductChoiceProps) {
  const id = useId();
  const listId = `${id}-list`;
  const [open, setOpen] = useState(false);
  const [typed, setTyped] = useState("");
  const [active, setActive] = useState(0);
  const search = useSearchText(typed);
  const answer = useLiveQuery(
    () => (open ? productList.read(search, { offset: 0, limit: CHOICE_ROWS }) : Promise.resolve(undefined)),
    [open, search],
    productList.tables,
  );
  const products = open ? (answer?.rows ?? []) : [];
  // The first entry stands for "no product"; the products follow.
  const entries: (Product | undefined)[] = [undefined, ...products];
  const more = (answer?.matchCount ?? 0) - products.length;

  function choose(product: Product | undefined) {
    onChoose(product);
    setOpen(false);
    setTyped("");
  }

  function onKeyDown(event: KeyboardEvent<HTMLInputElement>) {
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      if (!open) setOpen(true);
      const step = event.key === "ArrowDown" ? 1 : -1;
      setActive((current) => Math.min(Math.max(current + step, 0), entries.length - 1));
    } else if (event.key === "Enter" && open) {
      event.preventDefault();
      choose(entries[active]);
    } else if (event.key === "Escape" && open) {
      event.preventDefault();
      setOpen(false);
      setTyped("");
    }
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
        aria-activedescendant={open ? `${id}-entry-${active}` : undefined}
        autoComplete="off"
        placeholder={open ? "Rechercher un produit du stock..." : noneText}
        value={open ? typed : chosen ? entryText(chosen) : ""}
        onFocus={() => {
          setOpen(true);
          setActive(0);
        }}
        onBlur={() => {
          setOpen(false);
          setTyped("");
        }}
        onChange={(event) => {
          setOpen(true);
          setTyped(event.target.value);
          setActive(0);
        }}
        onKeyDown={onKeyDown}
      />
      {open ? (
        <ul
          id={listId}
          role="listbox"
          aria-label={label}
          className="absolute left-0 right-0 top-full z-30 mt-1 max-h-72 overflow-y-auto rounded-lg border border-wood-muted/40 bg-white py-1 text-sm shadow-xl"
        >
          {entries.map((product, index) => (
            <li
              key={product?.id ?? "none"}
              id={`${id}-entry-${index}`}
              role="option"
              aria-selected={index === active}
              className={cx("cursor-pointer px-3 py-1.5", index === active ? "bg-wood-soft" : "", product ? "" : "text-wood-muted")}
              // Chosen before the field loses its focus, which would close the list first.
              onMouseDown={(event) => {
                event.preventDefault();
                choose(product);
              }}
              onMouseEnter={() => setActive(index)}
            >
              {product ? entryText(product) : noneText}
            </li>
          ))}
          {more > 0 ? (
            <li role="presentation" className="px-3 py-1.5 text-xs italic text-wood-muted">
              {more} autre(s) produit(s) : précisez la recherche.
            </li>
          ) : null}
        </ul>
      ) : null}
    </div>
  );
}
