/*
 * Compares UTF-8 text in French order through ICU and makes sort keys in that same order. Two
 * collators for the French locale are built lazily and then never modified: one at tertiary
 * strength for the full order and keys, one at primary strength for the base order. Every public
 * function reads one of these shared instances, which is what allows calls from several threads.
 * When ICU has no French collator, the first call throws runtime_error.
 */
#include "core/common/collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace koralis {
namespace {

// ICU collators are not safe for concurrent use when their attributes change, but comparing with
// a frozen (never modified) collator from several threads is allowed.
std::unique_ptr<icu::Collator> makeCollator(icu::Collator::ECollationStrength strength) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getFrench(), status));
    if (U_FAILURE(status) || !collator) {
        // u_errorName gives ICU's name for the status code, so the message says why creation
        // failed.
        throw std::runtime_error(std::string("French collation unavailable: ") + u_errorName(status));
    }
    collator->setStrength(strength);
    return collator;
}

// Function-local statics are built once, on the first call, in a thread-safe way. If makeCollator
// throws, that static is not yet built, and the next call tries again.
const icu::Collator& collator(bool base) {
    static const auto full = makeCollator(icu::Collator::TERTIARY);
    static const auto primary = makeCollator(icu::Collator::PRIMARY);
    return base ? *primary : *full;
}

int compareWith(const icu::Collator& with, std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    const auto order = with.compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                        icu::StringPiece(b.data(), static_cast<int32_t>(b.size())),
                                        status);
    // If ICU reports an error, byte order decides, so the caller still gets a consistent answer.
    if (U_FAILURE(status)) return a.compare(b);
    return order == UCOL_LESS ? -1 : order == UCOL_GREATER ? 1 : 0;
}

}  // namespace

std::string frenchSortKey(std::string_view text) {
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    const icu::Collator& full = collator(false);
    // A first guess at the key length. getSortKey returns the length it needs even when the buffer
    // is too small, so a longer key is fetched again into a buffer of exactly that size.
    std::vector<uint8_t> key(64 + 4 * text.size());
    int32_t length = full.getSortKey(unicode, key.data(), static_cast<int32_t>(key.size()));
    if (length > static_cast<int32_t>(key.size())) {
        key.resize(static_cast<std::size_t>(length));
        length = full.getSortKey(unicode, key.data(), length);
    }
    // ICU ends the key with a zero byte, which adds nothing to the order.
    if (length > 0 && key[static_cast<std::size_t>(length) - 1] == 0) --length;
    return std::string(reinterpret_cast<const char*>(key.data()), static_cast<std::size_t>(std::max(length, 0)));
}

// The version's dotted text, for comparison with the version that stored keys were made under.
std::string frenchCollationVersion() {
    UVersionInfo version;
    collator(false).getVersion(version);
    char text[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(version, text);
    return text;
}

int frenchCompare(std::string_view a, std::string_view b) { return compareWith(collator(false), a, b); }

int frenchBaseCompare(std::string_view a, std::string_view b) { return compareWith(collator(true), a, b); }

}  // namespace koralis
