// Product sheets: picture compression for the sheet form.
export { compressImage, PICTURE_UNREADABLE_TEXT, COMPRESSION_FAILED_TEXT } from "./compressImage";
export { dataUrlByteSize, IMAGE_TARGET_BYTES, type Encoding } from "./pictureSize";
