import { describe, expect, it } from "vitest";
import {
  IMAGE_TARGET_BYTES,
  JPEG_QUALITIES,
  PASS_LARGEST_SIDES,
  dataUrlByteSize,
  passCanvasSize,
  searchEncoding,
  type CanvasSize,
} from "./pictureSize";

describe("dataUrlByteSize", () => {
  // Catches: the prefix counted, the size rounded down, a URL without comma not 0.
  it.each([
    ["data:image/jpeg;base64,", 0],
    ["data:image/jpeg;base64,QQ==", 3],
    ["data:image/jpeg;base64,QUJD", 3],
    ["data:image/jpeg;base64,QUJDRA", 5],
    ["data:image/png;base64,a,b", 3],
    ["pas une image", 0],
  ])("%s → %i", (dataUrl, size) => {
    expect(dataUrlByteSize(dataUrl)).toBe(size);
  });
});

describe("passCanvasSize", () => {
  // Catches: the 78 % steps rounded the wrong way, the 240 px floor applied to the largest side
  // only (or keeping proportions), a small picture not enlarged, a large one not reduced.
  it("uses eight largest sides from 1050 down by 78 %", () => {
    expect(PASS_LARGEST_SIDES).toEqual([1050, 819, 639, 498, 388, 303, 236, 184]);
    expect(JPEG_QUALITIES).toEqual([0.84, 0.76, 0.68, 0.6, 0.52, 0.44, 0.36, 0.28]);
  });
  it.each([
    [4000, 3000, 1050, { width: 1050, height: 788 }],
    [4000, 3000, 819, { width: 819, height: 614 }],
    [100, 100, 1050, { width: 240, height: 240 }],
    [2000, 100, 1050, { width: 1050, height: 240 }],
    [300, 200, 1050, { width: 300, height: 240 }],
    [3000, 4000, 184, { width: 240, height: 240 }],
  ])("%i × %i at %i", (width, height, side, expected) => {
    expect(passCanvasSize(width, height, side)).toEqual(expected);
  });
});

// An encoder standing in for the canvas: its data URL stands for `bytes(size, quality)` bytes.
function fakeEncoder(bytes: (size: CanvasSize, quality: number) => number) {
  const calls: [CanvasSize, number][] = [];
  const encode = (size: CanvasSize, quality: number) => {
    calls.push([size, quality]);
    return "data:image/jpeg;base64," + "A".repeat(Math.ceil(bytes(size, quality) / 3) * 4);
  };
  return { calls, encode };
}
const perPixel = (bytesPerPixel: number) => (size: CanvasSize, quality: number) =>
  size.width * size.height * bytesPerPixel * quality;

describe("searchEncoding", () => {
  // Catches: an encoding kept after one that fits, qualities tried in the wrong order.
  it("stops at the first encoding that fits", () => {
    const encoder = fakeEncoder(perPixel(0.2));
    const found = searchEncoding(4000, 3000, () => undefined, encoder.encode);
    expect(found?.sizeBytes).toBeLessThanOrEqual(IMAGE_TARGET_BYTES);
    expect(encoder.calls.map(([size, q]) => [size.width, q])).toEqual([
      [1050, 0.84],
      [1050, 0.76],
      [1050, 0.68],
      [1050, 0.6],
    ]);
  });

  // Catches: a second pass started before every quality of the first was tried, passes drawn
  // at the wrong sizes.
  it("goes to the next size only when no quality fits", () => {
    const encoder = fakeEncoder(perPixel(0.6));
    const passes: CanvasSize[] = [];
    searchEncoding(4000, 3000, (size) => passes.push(size), encoder.encode);
    expect(passes.slice(0, 2)).toEqual([
      { width: 1050, height: 788 },
      { width: 819, height: 614 },
    ]);
    expect(encoder.calls.slice(0, 9).map(([size]) => size.width)).toEqual([...Array(8).fill(1050), 819]);
  });

  // Catches: nothing returned when no encoding fits, or not the smallest one.
  it("keeps the smallest encoding when none fits", () => {
    // Always above the target; smallest for the pass at 639 and the quality 0.52.
    const encoder = fakeEncoder((size, quality) => IMAGE_TARGET_BYTES + 3200 + Math.abs(size.width - 639) * 3 + Math.abs(quality - 0.52) * 3000);
    const found = searchEncoding(4000, 3000, () => undefined, encoder.encode);
    expect(encoder.calls).toHaveLength(64);
    expect(found?.sizeBytes).toBe(IMAGE_TARGET_BYTES + 3200);
  });

  // Catches: a failed encoding ("data:,") taken as a picture of 0 bytes.
  it("gives nothing when nothing could be encoded", () => {
    expect(searchEncoding(800, 600, () => undefined, () => undefined)).toBeUndefined();
  });
});
