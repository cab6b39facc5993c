import { useState, type ChangeEvent } from "react";
import { showMessage } from "../common";
import { RaisedButton } from "../components";
import { compressImage } from "./compressImage";
import { IMAGE_TARGET_BYTES, type Encoding } from "./pictureSize";
import { oversizeMessage, pictureImportFailure, storedSizeText } from "./sheetTexts";

interface SheetPictureProps {
  dataUrl: string;
  sizeBytes: number;
  onChange: (picture: Encoding) => void;
}

// The sheet's one picture, re-encoded in the page to about 100 KB before it is kept.
export function SheetPicture({ dataUrl, sizeBytes, onChange }: SheetPictureProps) {
  const [compressing, setCompressing] = useState(false);

  async function importPicture(event: ChangeEvent<HTMLInputElement>) {
    const input = event.currentTarget;
    const file = input.files?.[0];
    if (!file) return;
    setCompressing(true);
    try {
      const picture = await compressImage(file);
      onChange(picture);
      if (picture.sizeBytes > IMAGE_TARGET_BYTES) await showMessage(oversizeMessage(picture.sizeBytes));
    } catch (error) {
      // The form keeps the picture it had.
      await showMessage(pictureImportFailure(error));
    } finally {
      setCompressing(false);
      // The same file may be chosen again.
      input.value = "";
    }
  }

  return (
    <div className="flex flex-col gap-2 rounded-xl border border-rosewood/20 bg-white p-3">
      <label className="text-sm font-black tracking-wide text-rosewood">
        Image produit
        <input className="mt-2 block w-full text-xs font-normal normal-case tracking-normal text-wood-dark" type="file" accept="image/*" disabled={compressing} onChange={(e) => void importPicture(e)} />
      </label>
      <p className="text-xs text-wood-muted">Compression automatique pour viser 100 Ko maximum par image.</p>
      {compressing ? (
        <p role="status" className="text-xs font-bold text-rosewood">
          Compression en cours...
        </p>
      ) : null}
      {dataUrl ? <img src={dataUrl} alt="Image produit" className="max-h-48 self-start rounded-lg border border-wood-soft object-contain" /> : null}
      {sizeBytes > 0 ? (
        <p className="text-xs font-bold text-wood-dark" data-testid="picture-size">
          {storedSizeText(sizeBytes)}
        </p>
      ) : null}
      {dataUrl ? (
        <RaisedButton look="light" className="self-start px-3 py-1 text-xs font-bold" onClick={() => onChange({ dataUrl: "", sizeBytes: 0 })}>
          Retirer l'image
        </RaisedButton>
      ) : null}
    </div>
  );
}
