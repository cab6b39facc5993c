import { Minus, Plus, Trash2 } from "lucide-react";
import { formatAriary } from "../common";
import { IconButton } from "../components";
import type { CartLine } from "./cart";
import { lineHint } from "./posTexts";

interface CartLineBlockProps {
  rank: number;
  line: CartLine;
  canIncrease: boolean;
  onIncrease: () => void;
  onDecrease: () => void;
  onRemove: () => void;
}

export function CartLineBlock({ rank, line, canIncrease, onIncrease, onDecrease, onRemove }: CartLineBlockProps) {
  return (
    <li className="rounded-xl border border-wood-muted/25 bg-white p-3 shadow-sm" aria-label={`Ligne ${rank}`}>
      <div className="flex items-start justify-between gap-2">
        <div className="min-w-0">
          <p className="truncate text-sm font-black text-wood-dark">{`${rank}. ${line.name}`}</p>
          <p className="text-[11px] text-wood-muted">{lineHint(line.stock)}</p>
        </div>
        <IconButton label="Supprimer cette ligne" icon={Trash2} size={14} className="p-1.5" onClick={onRemove} />
      </div>
      <div className="mt-2 flex items-center justify-between gap-2">
        <div className="flex items-center gap-2">
          <IconButton label={line.quantity <= 1 ? "Retirer cette ligne" : "Diminuer la quantité"} icon={Minus} size={14} className="p-1.5" onClick={onDecrease} />
          <output className="w-8 text-center font-black" aria-label={`Quantité ligne ${rank}`}>
            {line.quantity}
          </output>
          <IconButton label="Augmenter la quantité" icon={Plus} size={14} className="p-1.5" disabled={!canIncrease} onClick={onIncrease} />
        </div>
        <div className="text-right">
          <p className="font-black text-wood-dark">{formatAriary(line.price * line.quantity)}</p>
          <p className="text-[11px] text-wood-muted">PU: {formatAriary(line.price)}</p>
        </div>
      </div>
    </li>
  );
}
