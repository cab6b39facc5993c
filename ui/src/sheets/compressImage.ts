// Re-encoding a picture the user picks for a product sheet, in the page where every picture
// format can be decoded: a JPEG data URL of about 100 KB at most (see pictureSize.ts for the
// sizes and qualities it tries).
import { searchEncoding, type Encoding } from "./pictureSize";

export const PICTURE_UNREADABLE_TEXT = "Image illisible.";
export const COMPRESSION_FAILED_TEXT = "Compression image impossible.";

// Transparent parts of a picture come out in the sheets' cream rather than JPEG's black.
const BACKGROUND = "#fff8f0";
const JPEG_DATA_URL = "data:image/jpeg;base64,";

async function decodePicture(file: Blob): Promise<ImageBitmap> {
  try {
    return await createImageBitmap(file);
  } catch {
    throw new Error(PICTURE_UNREADABLE_TEXT);
  }
}

export async function compressImage(file: Blob): Promise<Encoding> {
  const picture = await decodePicture(file);
  try {
    const canvas = document.createElement("canvas");
    const context = canvas.getContext("2d");
    if (!context) throw new Error(COMPRESSION_FAILED_TEXT);
    const best = searchEncoding(
      picture.width,
      picture.height,
      (size) => {
        canvas.width = size.width;
        canvas.height = size.height;
        context.fillStyle = BACKGROUND;
        context.fillRect(0, 0, size.width, size.height);
        context.drawImage(picture, 0, 0, size.width, size.height);
      },
      (_size, quality) => {
        const dataUrl = canvas.toDataURL("image/jpeg", quality);
        // A canvas the browser cannot encode gives "data:," rather than an error.
        return dataUrl.startsWith(JPEG_DATA_URL) ? dataUrl : undefined;
      },
    );
    if (!best) throw new Error(COMPRESSION_FAILED_TEXT);
    return best;
  } finally {
    picture.close();
  }
}
