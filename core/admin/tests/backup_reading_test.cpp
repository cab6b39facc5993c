// Reading a backup file: the check before the restore question and the restore give one verdict
// on every text, and every refusal says why in French.
//
// The values below follow the public JSON parsing suite's three kinds of files: texts every JSON
// reader must accept, texts it must refuse, and texts where readers may differ. Each is put where a
// backup holds values: a record's known field, a field the restore does not know, a member of
// `tables` that is no table, a member of the document.
#include <gtest/gtest.h>

#include <simdjson.h>

#include "core/admin/backup_reading.h"
#include "core/admin/tests/backup_fixture.h"

namespace koralis::testing {
namespace {

enum class Verdict { Accepted, Refused, EitherWay };

struct ValueCase {
    std::string json;
    Verdict verdict;
};

const std::vector<ValueCase>& valueCases() {
    static const std::vector<ValueCase> cases = {
        // Every reader accepts these.
        {"[]", Verdict::Accepted},
        {"{}", Verdict::Accepted},
        {R"("")", Verdict::Accepted},
        {R"("\u0000")", Verdict::Accepted},
        {R"("\u00e9t\u00E9")", Verdict::Accepted},
        {R"("\ud83d\ude00")", Verdict::Accepted},
        {R"("\"\\\/\b\f\n\r\t")", Verdict::Accepted},
        {R"("\u2028\uFFFF")", Verdict::Accepted},
        {"\"\xE6\x97\xA5\xE6\x9C\xAC\"", Verdict::Accepted},
        {"\"\x7F\"", Verdict::Accepted},
        {"-0", Verdict::Accepted},
        {"0e+1", Verdict::Accepted},
        {"0E1", Verdict::Accepted},
        {"1E22", Verdict::Accepted},
        {"123e45", Verdict::Accepted},
        {"1.5e-2", Verdict::Accepted},
        {"-0.000000000000000000000000000000000000000000000000000000000000000000000000000001",
         Verdict::Accepted},
        {"true", Verdict::Accepted},
        {"false", Verdict::Accepted},
        {"null", Verdict::Accepted},
        {R"([null, 1, "a", [], {"b": [true]}])", Verdict::Accepted},
        {R"({"a": {"b": []}, "a": 2})", Verdict::Accepted},
        {R"({"\u0061": 1})", Verdict::Accepted},
        {" \t\r\n 1 \t\r\n ", Verdict::Accepted},
        // Every reader refuses these.
        {"-01", Verdict::Refused},
        {"01", Verdict::Refused},
        {"1.", Verdict::Refused},
        {".1", Verdict::Refused},
        {"+1", Verdict::Refused},
        {"1e", Verdict::Refused},
        {"1e+", Verdict::Refused},
        {"0x1", Verdict::Refused},
        {"NaN", Verdict::Refused},
        {"-Infinity", Verdict::Refused},
        {"-", Verdict::Refused},
        {R"("\x")", Verdict::Refused},
        {R"("\u00")", Verdict::Refused},
        {R"("\uqqqq")", Verdict::Refused},
        {"\"a\tb\"", Verdict::Refused},
        {"\"a\nb\"", Verdict::Refused},
        {"\"a\x01\"", Verdict::Refused},
        {"'a'", Verdict::Refused},
        {"tru", Verdict::Refused},
        {"nul", Verdict::Refused},
        {"fals", Verdict::Refused},
        {"[1,]", Verdict::Refused},
        {"[,1]", Verdict::Refused},
        {"[1 2]", Verdict::Refused},
        {R"({"a":1,})", Verdict::Refused},
        {R"({"a" 1})", Verdict::Refused},
        {R"({1:1})", Verdict::Refused},
        {R"({"\x": 1})", Verdict::Refused},
        {"\"\xC3\x28\"", Verdict::Refused},
        // Readers differ on these: whichever the verdict, the check and the restore agree.
        {"1e400", Verdict::EitherWay},
        {"-1e400", Verdict::EitherWay},
        {"1e-400", Verdict::EitherWay},
        {"123456789012345678901234567890", Verdict::EitherWay},
        {R"("\ud800")", Verdict::EitherWay},
        {R"("\udc00\ud800")", Verdict::EitherWay},
    };
    return cases;
}

// The places of a backup where a value may stand.
std::vector<std::string> documentsHolding(const std::string& value) {
    const std::string head = R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,)";
    return {
        head + R"("tables":{"contacts":[{"id":1,"name":)" + value + "}]}}",
        head + R"("tables":{"contacts":[{"id":1,"name":"A","autre":)" + value + "}]}}",
        head + R"("tables":{"pasUneTable":)" + value + R"(,"contacts":[{"id":1}]}})",
        head + R"("exportedAt":)" + value + R"(,"tables":{"contacts":[]}})",
    };
}

// A whole document: accepted, or the refusal's text.
std::string checkVerdict(const std::string& text) {
    try {
        checkBackup(readBackupHead(BackupDocument::fromText(text)));
        return "accepted";
    } catch (const UserError& e) {
        return e.what();
    }
}

std::string restoreVerdict(ShopWithBackups& shop, const std::string& text) {
    try {
        shop.restore(text);
        return "accepted";
    } catch (const UserError& e) {
        return e.what();
    }
}

// The reader's own texts are English: none may reach the user.
void expectFrench(const std::string& refusal) {
    for (int code = 1; code < simdjson::NUM_ERROR_CODES; ++code) {
        const std::string english = simdjson::error_message(static_cast<simdjson::error_code>(code));
        EXPECT_EQ(refusal.find(english), std::string::npos) << refusal;
    }
}

// Catches: a value the check refuses that the restore writes (a number written "-01"), one the
// check accepts that the restore refuses, or a refusal in the reader's English.
TEST(BackupReading, TheCheckAndTheRestoreGiveOneVerdictOnEveryValue) {
    ShopWithBackups shop;
    for (const auto& c : valueCases()) {
        for (const auto& text : documentsHolding(c.json)) {
            const std::string checked = checkVerdict(text);
            const std::string restored = restoreVerdict(shop, text);
            EXPECT_EQ(checked, restored) << text;
            if (c.verdict == Verdict::Accepted) {
                EXPECT_EQ(checked, "accepted") << text;
            }
            if (c.verdict == Verdict::Refused) {
                EXPECT_TRUE(checked.starts_with("Fichier de sauvegarde illisible : ")) << text << " → " << checked;
            }
            expectFrench(checked);
        }
    }
}

// Catches: a document's form refused in English, or accepted by one reading and refused by the
// other: `tables` that is a list passes the check (it is present) and restores every table empty;
// an id the restore cannot store is refused before the question.
TEST(BackupReading, WholeDocumentsGetOneVerdictInFrench) {
    const std::string notABackup(NOT_A_BACKUP_TEXT);
    const std::string unreadable = "Fichier de sauvegarde illisible : ";
    struct Case {
        std::string text;
        std::string verdict;  // "accepted", or the start of the refusal
    };
    const std::vector<Case> cases = {
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":[1]})", "accepted"},
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":{"products":[{"id":1,"buyPrice":-01}]}})", unreadable},
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":{"products":[{"id":"1"}]}})", "Restauration impossible"},
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":{"products":[{"id":1.5}]}})", "Restauration impossible"},
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":-01,"tables":{}})", unreadable},
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":{}} x)", unreadable},
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":{})", unreadable},
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":{}}})", unreadable},
        {R"({"appCode":"MAGASIN_KORALIS" "backupVersion":1})", unreadable},
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":{}})", "accepted"},
        {"[]", notABackup},
        {R"("MAGASIN_KORALIS")", notABackup},
        {"1", notABackup},
        {"null", notABackup},
        {"", unreadable},
        {"   ", unreadable},
        {"[1,]", unreadable},
        {"\"abc", unreadable},
        {"\xEF\xBB\xBF{}", unreadable},
    };
    ShopWithBackups shop;
    for (const auto& c : cases) {
        const std::string checked = checkVerdict(c.text);
        EXPECT_EQ(checked, restoreVerdict(shop, c.text)) << c.text;
        EXPECT_TRUE(checked.starts_with(c.verdict)) << c.text << " → " << checked;
        expectFrench(checked);
    }
}

// Catches: a reason left in the reader's English for a failure no case above happens to meet.
TEST(BackupReading, EveryFailureOfTheReaderHasAFrenchReason) {
    for (int code = 1; code < simdjson::NUM_ERROR_CODES; ++code) {
        const auto error = static_cast<simdjson::error_code>(code);
        EXPECT_NE(readingFailureText(error), std::string_view(simdjson::error_message(error))) << code;
    }
}

}  // namespace
}  // namespace koralis::testing
