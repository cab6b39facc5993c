#include "core/common/collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace koralis {
namespace {

// ICU collators are not safe for concurrent use when their attributes change, but comparing with
// a frozen (never modified) collator from several threads is allowed.
std::unique_ptr<icu::Collator> makeCollator(icu::Collator::ECollationStrength strength) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getFrench(), status));
    if (U_FAILURE(status) || !collator) {
        throw std::runtime_error(std::string("French collation unavailable: ") + u_errorName(status));
    }
    collator->setStrength(strength);
    return collator;
}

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
    if (U_FAILURE(status)) return a.compare(b);
    return order == UCOL_LESS ? -1 : order == UCOL_GREATER ? 1 : 0;
}

}  // namespace

int frenchCompare(std::string_view a, std::string_view b) { return compareWith(collator(false), a, b); }

int frenchBaseCompare(std::string_view a, std::string_view b) { return compareWith(collator(true), a, b); }

}  // namespace koralis
