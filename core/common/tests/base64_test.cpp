// Base64 written for data URLs reads back as the same bytes through the documents' decoder.
#include <gtest/gtest.h>

#include "core/common/base64.h"
#include "core/documents/pdf/images.h"

namespace koralis {
namespace {

// Catches: wrong padding for lengths that are not a multiple of three, bytes above 127 taken as
// negative, the last group dropped.
TEST(Base64, RoundTripsEveryLength) {
    EXPECT_EQ(encodeBase64({'M', 'a', 'n'}), "TWFu");
    EXPECT_EQ(encodeBase64({'M', 'a'}), "TWE=");
    EXPECT_EQ(encodeBase64({'M'}), "TQ==");
    EXPECT_EQ(encodeBase64({}), "");
    std::vector<std::uint8_t> bytes;
    for (int length = 1; length <= 7; ++length) {
        bytes.push_back(static_cast<std::uint8_t>(0xF0 + length));
        EXPECT_EQ(pdf::decodeBase64(encodeBase64(bytes)), bytes) << length;
    }
}

}  // namespace
}  // namespace koralis
