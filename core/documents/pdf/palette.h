#pragma once
// The colours of the shop's documents.
#include "core/documents/pdf/document.h"

namespace koralis::pdf {

inline constexpr Rgb WOOD_BROWN{76, 38, 28};        // bands, head rows, headings
inline constexpr Rgb ROSEWOOD{183, 110, 121};       // the stripe under the band
inline constexpr Rgb CREAM{255, 248, 240};          // text on wood brown
inline constexpr Rgb ALTERNATE_ROW{252, 244, 238};  // every other body row of a table
inline constexpr Rgb REPORT_TEXT{58, 32, 24};       // the body of the reports' tables
inline constexpr Rgb CREDIT_RED{220, 38, 38};      // what a customer still owes

}  // namespace koralis::pdf
