// Picture compression for product sheets, in the real page served by `koralis --serve` in headless
// Chromium: ui/src/sheets/compressImage.ts, built by the page's own Vite, is run on pictures the
// browser itself makes (a photo, a logo, a banner, a transparent PNG) and on a file that is no
// picture. The canvas's encodings are watched to see which sizes and qualities were tried.
import { after, before, step, test } from "../lib/limits.mjs";
import assert from "node:assert/strict";
import { startApp } from "../lib/app.mjs";
import { screenshot } from "../lib/artifacts.mjs";
import { pageModuleScript } from "../lib/page_modules.mjs";

const TARGET = 100 * 1024;
const CREAM = [255, 248, 240];

let app;
let page;

// In the page: makes a picture file, compresses it, and describes the result and every encoding
// the canvas was asked for.
function pageHelpers() {
  const encodings = [];
  const toDataURL = HTMLCanvasElement.prototype.toDataURL;
  HTMLCanvasElement.prototype.toDataURL = function (type, quality) {
    const url = toDataURL.call(this, type, quality);
    if (type === "image/jpeg") encodings.push({ width: this.width, height: this.height, quality });
    return url;
  };

  // kind: "smooth" (a photo's gentle shading), "grain" (detail in 4-pixel blocks, which a JPEG of
  // 100 KB cannot hold at 1050 pixels), "solid", "transparent".
  async function makeFile({ width, height, kind, type }) {
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext("2d");
    if (kind === "smooth") {
      const gradient = context.createLinearGradient(0, 0, width, height);
      gradient.addColorStop(0, "#30507a");
      gradient.addColorStop(1, "#e0b090");
      context.fillStyle = gradient;
      context.fillRect(0, 0, width, height);
    } else if (kind === "grain") {
      const image = context.createImageData(width, height);
      let seed = 7;
      const random = () => ((seed = (Math.imul(seed, 1103515245) + 12345) & 0x7fffffff) >> 16) & 0xff;
      for (let by = 0; by < height; by += 4) {
        for (let bx = 0; bx < width; bx += 4) {
          const [r, g, b] = [random(), random(), random()];
          for (let y = by; y < Math.min(by + 4, height); y++) {
            for (let x = bx; x < Math.min(bx + 4, width); x++) {
              const i = (y * width + x) * 4;
              image.data[i] = r;
              image.data[i + 1] = g;
              image.data[i + 2] = b;
              image.data[i + 3] = 255;
            }
          }
        }
      }
      context.putImageData(image, 0, 0);
    } else if (kind === "solid") {
      context.fillStyle = "#1a7f3c";
      context.fillRect(0, 0, width, height);
    }
    // "transparent" leaves every pixel transparent.
    const blob = await new Promise((resolve) => canvas.toBlob(resolve, type, 0.95));
    return new File([blob], `image.${type.split("/")[1]}`, { type });
  }

  window.compressPicture = async (picture) => {
    const file = picture.text ? new File([picture.text], "notes.txt", { type: "text/plain" }) : await makeFile(picture);
    encodings.length = 0;
    try {
      const { dataUrl, sizeBytes } = await window.koralisSheets.compressImage(file);
      const bitmap = await createImageBitmap(await (await fetch(dataUrl)).blob());
      const canvas = document.createElement("canvas");
      canvas.width = bitmap.width;
      canvas.height = bitmap.height;
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      const centre = [...context.getImageData(bitmap.width >> 1, bitmap.height >> 1, 1, 1).data.slice(0, 3)];
      const shown = document.createElement("img");
      shown.src = dataUrl;
      shown.style.cssText = "height:160px;margin:8px;border:1px solid #999";
      document.querySelector("#compressed")?.append(shown);
      return {
        prefix: dataUrl.slice(0, 23),
        sizeBytes,
        measured: window.koralisSheets.dataUrlByteSize(dataUrl),
        width: bitmap.width,
        height: bitmap.height,
        centre,
        encodings: [...encodings],
      };
    } catch (error) {
      return { error: String(error), encodings: [...encodings] };
    }
  };
}

async function compress(what, picture, ms = 30_000) {
  return step(`compressing ${what}`, () => page.evaluate((p) => window.compressPicture(p), picture), ms);
}

before(async () => {
  app = await step("starting koralis --serve and Chromium", () => startApp(), 30_000);
  page = await step("opening the page", () => app.open(), 20_000);
  const script = await step("building ui/src/sheets with the page's Vite", () =>
    pageModuleScript("src/sheets/index.ts", "koralisSheets"), 60_000);
  await step("loading the module into the page", async () => {
    await page.evaluate(script);
    await page.evaluate(pageHelpers);
    await page.evaluate(() => {
      const shelf = document.createElement("div");
      shelf.id = "compressed";
      shelf.style.cssText = "position:fixed;inset:0;z-index:100000;background:#fff;padding:8px";
      document.body.append(shelf);
    });
  }, 10_000);
});

after(async () => {
  await app?.close();
});

test("a 4000 × 3000 photo that fits at once is kept at 1050 × 788", { timeout: 120_000 }, async () => {
  const result = await compress("a smooth photo", { width: 4000, height: 3000, kind: "smooth", type: "image/jpeg" }, 90_000);
  assert.equal(result.error, undefined);
  assert.equal(result.prefix, "data:image/jpeg;base64,");
  assert.deepEqual([result.width, result.height], [1050, 788]);
  assert.deepEqual(result.encodings, [{ width: 1050, height: 788, quality: 0.84 }]);
  assert.equal(result.sizeBytes, result.measured);
  assert.ok(result.sizeBytes <= TARGET, `${result.sizeBytes} bytes`);
});

test("a detailed 4000 × 3000 photo goes down the sizes until it fits", { timeout: 120_000 }, async () => {
  const result = await compress("a detailed photo", { width: 4000, height: 3000, kind: "grain", type: "image/jpeg" }, 90_000);
  assert.equal(result.error, undefined);
  const qualities = [0.84, 0.76, 0.68, 0.6, 0.52, 0.44, 0.36, 0.28];
  assert.deepEqual(
    result.encodings.slice(0, 9),
    [...qualities.map((quality) => ({ width: 1050, height: 788, quality })), { width: 819, height: 614, quality: 0.84 }],
  );
  const last = result.encodings.at(-1);
  assert.ok(result.sizeBytes <= TARGET, `${result.sizeBytes} bytes`);
  assert.deepEqual([result.width, result.height], [last.width, last.height]);
  assert.ok(result.encodings.length < 64);
});

test("small and narrow pictures are brought to 240 pixels a side", { timeout: 60_000 }, async () => {
  const logo = await compress("a 100 × 100 logo", { width: 100, height: 100, kind: "solid", type: "image/png" });
  assert.deepEqual([logo.width, logo.height], [240, 240]);
  assert.deepEqual(logo.encodings, [{ width: 240, height: 240, quality: 0.84 }]);
  const banner = await compress("a 2000 × 100 banner", { width: 2000, height: 100, kind: "solid", type: "image/webp" });
  assert.deepEqual([banner.width, banner.height], [1050, 240]);
  for (const channel of [0, 1, 2]) {
    assert.ok(Math.abs(banner.centre[channel] - [26, 127, 60][channel]) <= 6, `banner centre ${banner.centre}`);
  }
});

test("transparent parts come out cream", { timeout: 60_000 }, async () => {
  const result = await compress("a transparent PNG", { width: 300, height: 300, kind: "transparent", type: "image/png" });
  assert.deepEqual([result.width, result.height], [300, 300]);
  for (const channel of [0, 1, 2]) {
    assert.ok(Math.abs(result.centre[channel] - CREAM[channel]) <= 3, `centre ${result.centre}`);
  }
  await step("screenshot of the compressed pictures", () => screenshot(page, "documents", "compressed-pictures"), 10_000);
});

test("a file that is no picture is refused as unreadable", { timeout: 30_000 }, async () => {
  const result = await compress("a text file", { text: "Ceci n'est pas une image." });
  assert.equal(result.error, "Error: Image illisible.");
  assert.deepEqual(result.encodings, []);
  assert.deepEqual(page.scriptErrors, []);
});
