/*
 * Checks command-line parsing, accepted and refused, then random secrets and their comparison,
 * then finding and replacing invalid UTF-8 sequences.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/common/utf8.h"
#include "host/security/secret.h"
#include "host/startup/options.h"

namespace koralis::host {
namespace {

TEST(Options, CommandLines) {
    // `--serve` takes a port and a data folder; `--automation` alone opens the window mode with
    // port 0.
    const auto serve = parseOptions({"--serve", "--port", "8765", "--data-dir", "/tmp/boutique"});
    EXPECT_TRUE(serve.serve);
    EXPECT_EQ(serve.port, 8765);
    EXPECT_EQ(serve.dataDir, "/tmp/boutique");
    const auto window = parseOptions({"--automation"});
    EXPECT_FALSE(window.serve);
    EXPECT_TRUE(window.automation);
    EXPECT_EQ(window.port, 0);
    EXPECT_TRUE(parseOptions({"--version"}).version);

    // Each line must throw `invalid_argument`: a port above 65535, a negative port, a port with
    // trailing letters, a flag missing its value, an empty data folder, or an unknown flag.
    const std::vector<std::vector<std::string>> refused = {
        {"--port", "80"},                    // a port only means something with --serve
        {"--serve", "--port", "65536"},
        {"--serve", "--port", "-1"},
        {"--serve", "--port", "80a"},
        {"--serve", "--port"},
        {"--data-dir"},
        {"--data-dir", ""},
        {"--fullscreen"},
    };
    for (const auto& line : refused) {
        // The first word labels the failing line.
        EXPECT_THROW(parseOptions(line), std::invalid_argument) << line.front();
    }
}

// Twenty secrets, each 64 lowercase hex characters and all distinct.
TEST(Secrets, AreFreshHexAndComparedWhole) {
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const auto secret = randomSecret();
        EXPECT_EQ(secret.size(), 64u);
        EXPECT_EQ(secret.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_TRUE(seen.insert(secret).second);
    }
    const std::string s = *seen.begin();
    EXPECT_TRUE(sameSecret(s, s));
    // A prefix, an extra character and an empty string all fail, and two empty strings fail too,
    // so an empty secret never matches.
    EXPECT_FALSE(sameSecret(s.substr(0, 63), s));
    EXPECT_FALSE(sameSecret(s + "0", s));
    EXPECT_FALSE(sameSecret("", s));
    EXPECT_FALSE(sameSecret("", ""));
    std::string flipped = s;
    // Changes one character well inside the string, so only a comparison of the whole string can
    // tell the two apart.
    flipped[40] = flipped[40] == 'a' ? 'b' : 'a';
    EXPECT_FALSE(sameSecret(flipped, s));
}

TEST(Utf8, InvalidSequencesAreFoundAndReplaced) {
    struct Case {
        std::string text;
        std::size_t invalidAt;
        std::string lossy;
    };
    const auto npos = std::string::npos;
    // `invalidAt` is the byte offset of the first bad byte ("caf\xE9" gives 3). Each bad byte
    // becomes its own replacement character, so the cut-short sequence of three bytes becomes
    // three replacements.
    const Case cases[] = {
        {"Écran – 15\"", npos, "Écran – 15\""},
        {"caf\xE9", 3, "caf\xEF\xBF\xBD"},
        {"\xC0\xAF", 0, "\xEF\xBF\xBD\xEF\xBF\xBD"},          // overlong "/"
        {"\xED\xA0\x80", 0, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"ok\xF0\x9F\x98", 2, "ok\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // cut short
        {"\xF0\x9F\x98\x80", npos, "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstInvalidUtf8(c.text), c.invalidAt) << c.text;
        EXPECT_EQ(lossyUtf8(c.text), c.lossy) << c.text;
    }
}

}  // namespace
}  // namespace koralis::host
