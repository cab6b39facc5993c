// The rules that keep a product sheet's picture small: the sizes and qualities compressImage tries,
// and how big a data URL's picture is.

// What a stored picture aims at: 100 KB.
export const IMAGE_TARGET_BYTES = 100 * 1024;

// Neither side of a compressed picture is below this many pixels; a smaller one is enlarged.
export const MIN_PICTURE_SIDE = 240;

// Each pass tries these JPEG qualities, from 0.84 down by 0.08.
export const JPEG_QUALITIES = [0.84, 0.76, 0.68, 0.6, 0.52, 0.44, 0.36, 0.28] as const;

// The largest side of each of the eight passes: 1050, then 78 % of the previous one, rounded
// (1050, 819, 639, 498, 388, 303, 236, 184).
export const PASS_LARGEST_SIDES: readonly number[] = (() => {
  const sides = [1050];
  while (sides.length < 8) sides.push(Math.round(sides[sides.length - 1]! * 0.78));
  return sides;
})();

export interface CanvasSize {
  width: number;
  height: number;
}

// The canvas a width × height picture is drawn on in a pass: scaled so that its largest side is at
// most `largestSide`, then each side raised to MIN_PICTURE_SIDE on its own (a narrow banner is
// stretched rather than made unreadably thin).
export function passCanvasSize(width: number, height: number, largestSide: number): CanvasSize {
  const scale = Math.min(1, largestSide / Math.max(width, height));
  return {
    width: Math.max(MIN_PICTURE_SIDE, Math.round(width * scale)),
    height: Math.max(MIN_PICTURE_SIDE, Math.round(height * scale)),
  };
}

// The bytes a data URL's base64 part stands for (rounded up); 0 without a comma.
export function dataUrlByteSize(dataUrl: string): number {
  const comma = dataUrl.indexOf(",");
  const base64 = comma < 0 ? "" : dataUrl.slice(comma + 1);
  return Math.ceil((base64.length * 3) / 4);
}

export interface Encoding {
  dataUrl: string;
  sizeBytes: number;
}

// Encodes the canvas of the current pass as a JPEG data URL at a quality; undefined when the
// browser could not encode it (that attempt is skipped, it is no picture of 0 bytes).
export type EncodeAt = (size: CanvasSize, quality: number) => string | undefined;
// Called once per pass with its canvas size, before its encodings.
export type PreparePass = (size: CanvasSize) => void;

// The search for the largest, best picture that fits IMAGE_TARGET_BYTES: at most 8 sizes × 8
// qualities, stopping at the first encoding that fits. When none fits, the smallest one made;
// undefined only when nothing could be encoded at all.
export function searchEncoding(
  width: number,
  height: number,
  preparePass: PreparePass,
  encodeAt: EncodeAt,
): Encoding | undefined {
  let best: Encoding | undefined;
  for (const side of PASS_LARGEST_SIDES) {
    const size = passCanvasSize(width, height, side);
    preparePass(size);
    for (const quality of JPEG_QUALITIES) {
      const dataUrl = encodeAt(size, quality);
      if (dataUrl === undefined) continue;
      const sizeBytes = dataUrlByteSize(dataUrl);
      if (sizeBytes < (best?.sizeBytes ?? Infinity)) best = { dataUrl, sizeBytes };
      if (sizeBytes <= IMAGE_TARGET_BYTES) return { dataUrl, sizeBytes };
    }
  }
  return best;
}
