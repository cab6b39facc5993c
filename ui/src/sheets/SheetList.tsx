import { FileText, ImageIcon, Pencil, Trash2 } from "lucide-react";
import { useState } from "react";
import { invoke, saveDocument, useLiveQuery, useSearchText, useWindowedList, type WindowAnswer } from "../api";
import { askConfirmation, cx, formatDateTime } from "../common";
import { CountBadge, ListSearchBar, RaisedButton, WindowedTable, bodyCell } from "../components";
import { reportActionFailure } from "../stock/actionErrors";
import { brandAndModel } from "../stock/productDisplay";
import { productSheets, sheetRecord } from "./sheetQueries";
import {
  NO_SHEET,
  SHEET_DELETE_FAILED,
  SHEET_DELETION_QUESTION,
  SHEET_JPG_FAILED,
  SHEET_PDF_FAILED,
  characteristicSummary,
} from "./sheetTexts";
import type { ProductSheet } from "./types";

const ROW_HEIGHT = 76;

// A row's picture, read only while the row is in view: the list itself carries none.
function Thumbnail({ sheet }: { sheet: ProductSheet }) {
  const record = useLiveQuery(
    () => (sheet.hasImage ? sheetRecord.read(sheet.id) : Promise.resolve(null)),
    [sheet.id, sheet.hasImage, sheet.updatedAt],
    sheetRecord.tables,
  );
  const picture = record?.imageDataUrl;
  return (
    <div className="flex h-14 w-14 items-center justify-center overflow-hidden rounded-lg border border-wood-soft bg-wood-cream">
      {picture ? <img src={picture} alt={`Image de ${sheet.productName}`} className="h-full w-full object-contain" /> : <ImageIcon size={22} aria-hidden="true" className="text-wood-muted" />}
    </div>
  );
}

async function saveSheetDocument(command: string, sheet: ProductSheet, failure: string) {
  try {
    // Both documents are made from the stored sheet, not from an open form.
    await saveDocument(command, { id: sheet.id });
  } catch (error) {
    reportActionFailure(error, failure);
  }
}

async function deleteSheet(sheet: ProductSheet) {
  if (!(await askConfirmation(SHEET_DELETION_QUESTION))) return;
  try {
    await invoke("delete_product_sheet", { id: sheet.id });
  } catch (error) {
    reportActionFailure(error, SHEET_DELETE_FAILED);
  }
}

function SheetCells({ sheet, onEdit }: { sheet: ProductSheet; onEdit: (sheet: ProductSheet) => void }) {
  const action = "flex items-center gap-1 px-2 py-1 text-xs font-black";
  return (
    <>
      <td className={bodyCell}>
        <Thumbnail sheet={sheet} />
      </td>
      <td className={bodyCell}>
        <p className="font-bold" data-testid="sheet-name">
          {sheet.productName}
        </p>
        <p className="text-xs text-wood-muted">{brandAndModel(sheet)}</p>
      </td>
      <td className={bodyCell}>{sheet.category}</td>
      <td className={cx(bodyCell, "text-xs")}>{characteristicSummary(sheet.characteristics)}</td>
      <td className={cx(bodyCell, "whitespace-nowrap font-bold")}>{sheet.priceText || "-"}</td>
      <td className={cx(bodyCell, "whitespace-nowrap")}>{formatDateTime(sheet.updatedAt)}</td>
      <td className={bodyCell}>
        <div className="flex flex-wrap gap-1">
          <RaisedButton look="light" className={action} title="Modifier la fiche" aria-label={`Modifier ${sheet.productName}`} onClick={() => onEdit(sheet)}>
            <Pencil size={13} aria-hidden="true" />
          </RaisedButton>
          <RaisedButton className={action} title="Fiche PDF" onClick={() => void saveSheetDocument("product_sheet_document", sheet, SHEET_PDF_FAILED)}>
            <FileText size={13} aria-hidden="true" /> PDF
          </RaisedButton>
          <RaisedButton className={action} title="Image publicitaire" onClick={() => void saveSheetDocument("advertising_picture_document", sheet, SHEET_JPG_FAILED)}>
            <ImageIcon size={13} aria-hidden="true" /> JPG
          </RaisedButton>
          <RaisedButton look="light" className={action} title="Supprimer" aria-label={`Supprimer ${sheet.productName}`} onClick={() => void deleteSheet(sheet)}>
            <Trash2 size={13} aria-hidden="true" />
          </RaisedButton>
        </div>
      </td>
    </>
  );
}

// The sheets the search finds, newest first. A shop keeps hundreds of sheets, each with a picture:
// the core answers the rows in view without pictures, and each row reads its own when shown.
export function SheetList({ onEdit }: { onEdit: (sheet: ProductSheet) => void }) {
  const [typed, setTyped] = useState("");
  const search = useSearchText(typed);
  const list = useWindowedList<ProductSheet, WindowAnswer<ProductSheet>>((window) => productSheets.read(search, window), [search], productSheets.tables);
  return (
    <section aria-label="Fiches produits" className="flex flex-col gap-3 rounded-2xl border border-rosewood/20 bg-white/80 p-4 shadow-sm">
      <ListSearchBar label="Rechercher une fiche" placeholder="Recherche par produit, marque, modèle, caractéristique..." typed={typed} onTyped={setTyped}>
        <CountBadge testId="sheet-count">{list.matchCount} fiche(s)</CountBadge>
      </ListSearchBar>
      <div className="overflow-x-auto">
        <WindowedTable
          className="min-w-[1000px]"
          heads={["Image", "Produit", "Nature", "Caractéristiques", "Prix", "Date", "Actions"]}
          list={list}
          estimatedRowHeight={ROW_HEIGHT}
          renderCells={(sheet) => <SheetCells sheet={sheet} onEdit={onEdit} />}
          emptyText={NO_SHEET}
        />
      </div>
    </section>
  );
}
