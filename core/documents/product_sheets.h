#pragma once
// The two documents made from a stored product sheet: the advertising picture (a 1080 × 1350
// JPEG for social networks and the shop window) and the one-page A4 PDF sheet.
#include <cstdint>
#include <string>
#include <vector>

#include "core/documents/document_file.h"
#include "core/sheets/characteristics.h"
#include "core/store/records.h"

namespace koralis {

class Store;
namespace picture {
class Canvas;
}

inline constexpr int ADVERTISING_WIDTH = 1080;
inline constexpr int ADVERTISING_HEIGHT = 1350;

// The rows a document draws: those whose label or value is not blank, as stored (not trimmed).
std::vector<Characteristic> filledCharacteristics(const ProductProfile& sheet);

// Draws the picture onto a canvas ADVERTISING_WIDTH × ADVERTISING_HEIGHT.
void paintAdvertisingPicture(picture::Canvas& canvas, const ProductProfile& sheet);
// The picture as a JPEG at quality 0.92.
std::vector<std::uint8_t> renderAdvertisingPicture(const ProductProfile& sheet);

std::vector<std::uint8_t> renderProductSheetPdf(const ProductProfile& sheet);

// "{name}-publicite.jpg" and "{name}-fiche-produit.pdf" of the stored sheet `id`; a sheet that
// does not exist is a UserError.
DocumentFile advertisingPictureDocument(Store& store, std::int64_t id);
DocumentFile productSheetDocument(Store& store, std::int64_t id);

}  // namespace koralis
