/*
 * Checks how a page path resolves to an embedded file, using the compressed fixture page: the
 * order of fallbacks, the case with no shell, a damaged entry, and the content type chosen from
 * each extension.
 */
#include <gtest/gtest.h>

#include "host/resources/page_files.h"
#include "host/tests/page_fixture.h"

namespace koralis::host::testing {
namespace {

// The expected order: the exact path, then the path with ".html", then the folder's "index.html",
// and otherwise the shell; a query string is dropped first, and both "" and "/" give
// "/index.html". For example, "/guide/" resolves to "/guide/index.html", and "/ventes/123"
// resolves to the shell.
TEST(PageFiles, LookupFallsBackToHtmlThenIndexThenTheShell) {
    const auto page = shopPage();
    struct Case {
        const char* request;
        const char* entry;
        const char* type;
    };
    const Case cases[] = {
        {"/", "/index.html", "text/html; charset=utf-8"},
        {"", "/index.html", "text/html; charset=utf-8"},
        {"/index.html", "/index.html", "text/html; charset=utf-8"},
        {"/assets/index-3f2a.js", "/assets/index-3f2a.js", "text/javascript; charset=utf-8"},
        {"/assets/index-9c1d.css?v=2", "/assets/index-9c1d.css", "text/css; charset=utf-8"},
        {"/aide", "/aide.html", "text/html; charset=utf-8"},
        {"/guide", "/guide/index.html", "text/html; charset=utf-8"},
        {"/guide/", "/guide/index.html", "text/html; charset=utf-8"},
        {"/ventes/123", "/index.html", "text/html; charset=utf-8"},
        {"/assets/absent.js", "/index.html", "text/html; charset=utf-8"},
    };
    for (const auto& c : cases) {
        const auto file = findPageFile(page.files(), c.request);
        // ASSERT stops the test at the first missing file, since the lines after it dereference
        // the result.
        ASSERT_TRUE(file) << c.request;
        EXPECT_EQ(file->path, c.entry) << c.request;
        EXPECT_EQ(file->contentType, c.type) << c.request;
    }
    // Bodies come back decompressed, and a client-side route receives the shell's own text.
    EXPECT_EQ(findPageFile(page.files(), "/ventes/123")->body, SHELL);
    EXPECT_EQ(findPageFile(page.files(), "/assets/index-3f2a.js")->body, "console.log('page');");
}

// Without "/index.html" there is no fallback, so an unmatched path returns an empty result.
TEST(PageFiles, NoShellNoAnswer) {
    const FixturePage page(std::vector<std::pair<std::string, std::string>>{{"/assets/a.js", "x"}});
    EXPECT_FALSE(findPageFile(page.files(), "/ventes"));
}

TEST(PageFiles, DamagedEntryIsAnErrorNotGarbage) {
    const unsigned char junk[] = {1, 2, 3, 4};
    // Four junk bytes that claim to unpack to 100 bytes must throw rather than return something.
    const EmbeddedFile broken{"/index.html", junk, sizeof junk, 100};
    EXPECT_THROW(decodeEmbedded(broken), std::runtime_error);
}

// Extensions are matched without regard to case (".JS"), a dot in a folder name is not an
// extension ("/assets.d/file"), and unknown ones fall back to octet-stream.
TEST(PageFiles, ContentTypes) {
    const std::pair<const char*, const char*> cases[] = {
        {"/a.html", "text/html; charset=utf-8"}, {"/a.JS", "text/javascript; charset=utf-8"},
        {"/a.svg", "image/svg+xml"},             {"/a.woff2", "font/woff2"},
        {"/a.png", "image/png"},                 {"/assets.d/file", "application/octet-stream"},
        {"/a.bin", "application/octet-stream"},
    };
    for (const auto& [path, type] : cases) EXPECT_EQ(contentTypeFor(path), type) << path;
}

}  // namespace
}  // namespace koralis::host::testing
