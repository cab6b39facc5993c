/*
 * Checks the file-name helpers as pure functions: default names that end in one of the listed
 * extensions, the backup name built from a count of seconds, the part of a text fit for a file
 * name, and the default extension given to a typed path.
 */
#include <gtest/gtest.h>

#include "host/files/file_names.h"

namespace koralis::host {
namespace {

// The first listed extension is appended in lower case unless the name already ends with any
// listed one, compared without regard to case. Only the final suffix counts: "rapport.pdf.txt"
// still gets ".pdf", and an empty name becomes just ".pdf".
TEST(DefaultNames, AppendTheLowerCaseExtensionUnlessTheNameEndsWithOne) {
    struct Case {
        const char* given;
        std::vector<std::string> extensions;
        const char* expected;
    };
    const Case cases[] = {
        {"facture", {"pdf"}, "facture.pdf"},
        {"Facture.PDF", {"pdf"}, "Facture.PDF"},
        {"Facture_FAC-000012_A4.pdf", {"pdf"}, "Facture_FAC-000012_A4.pdf"},
        {"rapport.pdf.txt", {"pdf"}, "rapport.pdf.txt.pdf"},
        {"", {"pdf"}, ".pdf"},
        {"photo.JPEG", {"jpg", "jpeg"}, "photo.JPEG"},
        {"photo.Jpg", {"jpg", "jpeg"}, "photo.Jpg"},
        {"photo.png", {"jpg", "jpeg"}, "photo.png.jpg"},
        {"iPhone 15-publicite", {"jpg", "jpeg"}, "iPhone 15-publicite.jpg"},
        {"écran", {"pdf"}, "écran.pdf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withExtension(c.given, c.extensions), c.expected) << c.given;
    }
}

TEST(DefaultNames, BackupNameCarriesTheSecondsSince1970) {
    EXPECT_EQ(backupFileName(1734567890), "MAGASIN_KORALIS_sauvegarde_1734567890.olbackup.json");
    EXPECT_EQ(backupFileName(0), "MAGASIN_KORALIS_sauvegarde_0.olbackup.json");
    // A negative count of seconds is written as 0, so the name never carries a minus sign.
    EXPECT_EQ(backupFileName(-5), "MAGASIN_KORALIS_sauvegarde_0.olbackup.json");
}

// The cases show that spaces and slashes turn into underscores, leading and trailing underscores
// are trimmed, and a trailing " é" disappears entirely; a text with no usable character gives an
// empty part.
TEST(DefaultNames, SafeFileNamePart) {
    const std::pair<const char*, const char*> cases[] = {
        {"MAGASIN_KORALIS", "MAGASIN_KORALIS"},
        {"__a b/c__", "a_b_c"},
        {"Bon-de-commande é", "Bon-de-commande"},
        {"***", ""},
    };
    for (const auto& [given, expected] : cases) EXPECT_EQ(safeFileNamePart(given), expected) << given;
}

// Only the last path component's suffix counts, so the dot in "dossier.v2" does not stop ".json"
// being added. Any existing suffix is kept even when it differs from the default, as "photo.png"
// stays without ".jpg".
TEST(DefaultNames, TypedNameWithoutExtensionGetsTheDefaultOne) {
    EXPECT_EQ(withDefaultExtension("/tmp/facture", "pdf"), "/tmp/facture.pdf");
    EXPECT_EQ(withDefaultExtension("/tmp/facture.PDF", "pdf"), "/tmp/facture.PDF");
    EXPECT_EQ(withDefaultExtension("/tmp/photo.png", "jpg"), "/tmp/photo.png");
    EXPECT_EQ(withDefaultExtension("/tmp/dossier.v2/sauvegarde", "json"), "/tmp/dossier.v2/sauvegarde.json");
}

}  // namespace
}  // namespace koralis::host
