// The file commands through the command table, with only the dialog scripted.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "host/files/backup_file.h"
#include "host/tests/host_fixture.h"

namespace koralis::host::testing {
namespace {

using nlohmann::json;

// Builds the numeric-array form of a byte payload, one of the two forms the save commands accept,
// the other being base64 text.
json byteList(std::initializer_list<int> bytes) { return json(std::vector<int>(bytes)); }

// The dialog's default name gets the first listed extension only when the given name does not
// already end with a listed one, ignoring case: "photo.JPEG" stays as it is, while "photo.png"
// becomes "photo.png.jpg".
TEST(SaveFile, WritesTheBytesAndAnswersTheSortedResult) {
    struct Case {
        const char* command;
        const char* fileName;
        const char* defaultName;
        const char* title;
        const char* filter;
        std::vector<std::string> extensions;
        const char* message;
    };
    const Case cases[] = {
        {"save_pdf_file", "facture", "facture.pdf", "Enregistrer le fichier PDF", "Fichier PDF", {"pdf"},
         "PDF enregistré avec succès."},
        {"save_pdf_file", "Facture.PDF", "Facture.PDF", "Enregistrer le fichier PDF", "Fichier PDF", {"pdf"},
         "PDF enregistré avec succès."},
        {"save_image_file", "photo.JPEG", "photo.JPEG", "Enregistrer l'image JPG", "Image JPG",
         {"jpg", "jpeg"}, "Image JPG enregistrée avec succès."},
        {"save_image_file", "photo.png", "photo.png.jpg", "Enregistrer l'image JPG", "Image JPG",
         {"jpg", "jpeg"}, "Image JPG enregistrée avec succès."},
    };
    // The same bytes as the command's array of numbers and as the base64 text the bridge sends.
    const json forms[] = {byteList({37, 80, 0, 255, 10}), "JVAA/wo="};
    // Every case runs once per byte form, so eight runs in all, each on a fresh fixture so that
    // one run's dialog log and queued choices never reach the next.
    for (const auto& c : cases) for (const auto& bytes : forms) {
        HostFixture host;
        const auto target = host.files.file("sortie.bin");
        // The scripted chooser answers the next dialog with this path, so the command writes
        // there.
        host.chooser.choices = {target};
        const auto outcome = host.invoke(c.command, {{"fileName", c.fileName}, {"bytes", bytes}});
        ASSERT_TRUE(outcome.ok) << outcome.error;
        ASSERT_EQ(host.chooser.saveDialogs.size(), 1u);
        const auto& dialog = host.chooser.saveDialogs[0];
        EXPECT_EQ(dialog.defaultName, c.defaultName);
        EXPECT_EQ(dialog.title, c.title);
        EXPECT_EQ(dialog.filterName, c.filter);
        EXPECT_EQ(dialog.extensions, c.extensions);
        // The default extension is the first listed one, "jpg" for images even though "jpeg" is
        // accepted as well.
        EXPECT_EQ(dialog.defaultExtension, c.extensions.front());
        EXPECT_EQ(fileText(target), std::string("%P\0\xff\n", 5));
        // nlohmann's default object keeps its keys sorted, so this comparison checks the contents
        // whatever order the command built them in.
        EXPECT_EQ(outcome.value.dump(),
                  json({{"filePath", target.string()}, {"message", c.message}, {"ok", true}}).dump());
        // The literal text pins the exact serialization: keys in name order and the accented
        // message written unescaped.
        EXPECT_EQ(outcome.value.dump(), R"({"filePath":")" + target.string() + R"(","message":")" +
                                            c.message + R"(","ok":true})");
    }
}

// A nullopt choice stands for the user closing the dialog. The command still succeeds at the call
// level, and its value carries canceled true with ok false.
TEST(SaveFile, CancelAnswersTheCancelTextInNameOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {"save_pdf_file", R"({"canceled":true,"message":"Enregistrement PDF annulé.","ok":false})"},
        {"save_image_file", R"({"canceled":true,"message":"Enregistrement JPG annulé.","ok":false})"},
    };
    for (const auto& [command, expected] : cases) {
        HostFixture host;
        host.chooser.choices = {std::nullopt};
        const auto outcome = host.invoke(command, {{"fileName", "x"}, {"bytes", json::array()}});
        ASSERT_TRUE(outcome.ok);
        EXPECT_EQ(outcome.value.dump(), expected);
    }
}

// The old content is longer than the new empty list, so an overwrite that kept a tail, or one that
// skipped empty payloads, would leave a non-empty file.
TEST(SaveFile, ReplacesAnExistingFileWholeAndWritesAnEmptyList) {
    HostFixture host;
    const auto target = host.files.file("facture.pdf");
    writeText(target, "un ancien contenu bien plus long");
    host.chooser.choices = {target};
    ASSERT_TRUE(host.invoke("save_pdf_file", {{"fileName", "facture"}, {"bytes", json::array()}}).ok);
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_EQ(std::filesystem::file_size(target), 0u);
}

// Catches: a write failure answered as a refusal for the user, so that the page shows the system's
// English text instead of the action's fixed message ("Impossible de générer le PDF des stocks
// bas.").
TEST(SaveFile, AWriteFailureRejectsWithTheSystemsTextAsAnInternalFailure) {
    // The direct save and save_document over the sample document both end in the same file write,
    // so both must report a failed write the same way.
    const json calls[] = {
        {{"command", "save_pdf_file"}, {"args", {{"fileName", "facture"}, {"bytes", byteList({1})}}}},
        {{"command", "save_document"}, {"args", {{"command", "sample_document"}, {"args", {{"kind", "pdf"}}}}}},
    };
    for (const auto& call : calls) {
        HostFixture host;
        // The chosen path lies in a folder that does not exist, so opening it for writing fails.
        host.chooser.choices = {host.files.file("dossier-absent/facture.pdf")};
        const auto outcome = host.invoke(call["command"].get<std::string>(), call["args"]);
        ASSERT_FALSE(outcome.ok);
        // The kind must be Internal rather than User, and the error must carry both the system's
        // text and the path.
        EXPECT_EQ(outcome.kind, ErrorKind::Internal) << call;
        EXPECT_NE(outcome.error.find("No such file or directory"), std::string::npos) << outcome.error;
        EXPECT_NE(outcome.error.find("dossier-absent/facture.pdf"), std::string::npos) << outcome.error;
    }
}

// Every ill-formed call must fail with the Argument kind before any save dialog or message box is
// shown. The error must name the command, the argument and what was expected, wherever the case
// lists them.
TEST(SaveFile, IllFormedArgumentsAreRefusedBeforeAnyDialog) {
    struct Case {
        const char* command;
        json args;
        std::vector<std::string> named;  // the texts the error must hold
    };
    // Cases: a byte of 256, a negative byte, a fraction, text that is not base64, an object in
    // place of a list, a numeric name, missing fields, a restore with nothing opened, null and
    // boolean messages, string args for save_document, and an unknown command.
    const Case cases[] = {
        {"save_pdf_file", {{"fileName", "f"}, {"bytes", byteList({1, 256})}}, {"save_pdf_file", "bytes", "0-255"}},
        {"save_pdf_file", {{"fileName", "f"}, {"bytes", byteList({-1})}}, {"save_pdf_file", "bytes"}},
        {"save_pdf_file", {{"fileName", "f"}, {"bytes", json::array({1.5})}}, {"bytes"}},
        {"save_pdf_file", {{"fileName", "f"}, {"bytes", "AA*EC"}}, {"save_pdf_file", "bytes", "base64"}},
        {"save_pdf_file", {{"fileName", "f"}, {"bytes", {{"0", 37}}}}, {"save_pdf_file", "bytes"}},
        {"save_pdf_file", {{"fileName", 12}, {"bytes", json::array()}}, {"save_pdf_file", "fileName", "string"}},
        {"save_pdf_file", {{"bytes", json::array()}}, {"fileName", "missing"}},
        {"save_image_file", {{"fileName", "p"}}, {"save_image_file", "bytes", "missing"}},
        {"restore_backup_file", json::object(), {"restore_backup_file", "opened"}},
        {"show_alert_dialog", {{"message", nullptr}}, {"show_alert_dialog", "message"}},
        {"show_confirm_dialog", {{"message", true}}, {"show_confirm_dialog", "message", "string"}},
        {"save_document", {{"command", "sample_document"}, {"args", "kind"}}, {"save_document", "args", "object"}},
        {"no_such_command", json::object(), {"no_such_command", "unknown"}},
    };
    for (const auto& c : cases) {
        HostFixture host;
        const auto outcome = host.invoke(c.command, c.args);
        ASSERT_FALSE(outcome.ok) << c.command << ' ' << c.args.dump();
        EXPECT_EQ(outcome.kind, ErrorKind::Argument) << outcome.error;
        for (const auto& text : c.named) {
            EXPECT_NE(outcome.error.find(text), std::string::npos) << outcome.error << " lacks " << text;
        }
        // Both logs are checked at once: the chooser's save dialogs and the boxes actually shown.
        EXPECT_TRUE(host.chooser.saveDialogs.empty() && host.boxes.shown.empty()) << c.args.dump();
    }
}

// The given appCode and string backupVersion are overwritten with the app's own code and the
// number 1. The file is written with two-space indentation, keys sorted at every level, non-ASCII
// text unescaped and no trailing newline, while the other values come through unchanged.
TEST(SaveBackup, ForcesCodeAndVersionAndWritesTheFileFormat) {
    HostFixture host;
    const auto target = host.files.file("sauvegarde.json");
    host.chooser.choices = {target};
    const json backup = json::parse(R"({
        "tables": {"products": [{"name": "Écran 15\" – Lenovo", "purchasePrice": 1250000, "ratio": 0.5,
                                 "characteristics": [], "extra": {}}]},
        "exportedAt": "2025-12-14T09:05:00.000Z",
        "appCode": "AUTRE_APPLICATION",
        "backupVersion": "7"})");
    const auto outcome = host.invoke("save_backup_file", {{"backup", backup}});
    ASSERT_TRUE(outcome.ok) << outcome.error;
    // The success answer carries the chosen path, so the page can show where the file went.
    EXPECT_EQ(outcome.value.dump(), R"({"filePath":")" + target.string() +
                                        R"(","message":"Sauvegarde enregistrée avec succès.","ok":true})");
    EXPECT_EQ(fileText(target), R"({
  "appCode": "MAGASIN_KORALIS",
  "backupVersion": 1,
  "exportedAt": "2025-12-14T09:05:00.000Z",
  "tables": {
    "products": [
      {
        "characteristics": [],
        "extra": {},
        "name": "Écran 15\" – Lenovo",
        "purchasePrice": 1250000,
        "ratio": 0.5
      }
    ]
  }
})");
}

// A canceled save still shows the dialog. Its default name embeds the current time in seconds
// since the epoch, which must fall between clock readings taken just before and just after the
// call.
TEST(SaveBackup, DialogOffersTheNameWithTheSecondsSince1970) {
    HostFixture host;
    host.chooser.choices = {std::nullopt};
    // Reads the system clock in whole seconds since the epoch, the same unit the name carries.
    const auto now = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch()).count();
    };
    const auto before = now();
    const auto outcome = host.invoke("save_backup_file", {{"backup", json::object()}});
    const auto after = now();
    EXPECT_EQ(outcome.value.dump(), R"({"canceled":true,"message":"Sauvegarde annulée.","ok":false})");
    const auto& dialog = host.chooser.saveDialogs.at(0);
    EXPECT_EQ(dialog.title, "Enregistrer la sauvegarde ZUZORIZ KORALIS");
    EXPECT_EQ(dialog.filterName, "Sauvegarde ZUZORIZ KORALIS");
    EXPECT_EQ(dialog.extensions, std::vector<std::string>{"json"});
    std::smatch match;
    ASSERT_TRUE(std::regex_match(dialog.defaultName, match,
                                 std::regex(R"(MAGASIN_KORALIS_sauvegarde_(\d+)\.olbackup\.json)")))
        << dialog.defaultName;
    // Bounding the value on both sides lets the test pass even when a second ticks over during the
    // call.
    const auto seconds = std::stoll(match[1]);
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);
}

// Only an object has its code and version forced. An array, null or a string is written just as
// the writer dumps it, with the same indentation.
TEST(SaveBackup, NonObjectValuesAreWrittenUnchanged) {
    const std::pair<json, const char*> cases[] = {
        {json::array({1, "a"}), "[\n  1,\n  \"a\"\n]"},
        {json(nullptr), "null"},
        {json("Sauvegarde"), "\"Sauvegarde\""},
    };
    for (const auto& [value, text] : cases) {
        HostFixture host;
        const auto target = host.files.file("b.json");
        host.chooser.choices = {target};
        ASSERT_TRUE(host.invoke("save_backup_file", {{"backup", value}}).ok);
        EXPECT_EQ(fileText(target), text);
    }
}

// Acceptance needs an object whose backupVersion is exactly the integer 1 (not "1", 1.0 or 1e0)
// and whose appCode is one of the accepted strings, with case counting. A missing tables field
// counts as Invalid, but a tables field that is null or a string gets the other message.
TEST(OpenBackup, AcceptanceTests) {
    enum Outcome { Accepted, Invalid, NotABackup };
    struct Case {
        const char* text;
        Outcome outcome;
    };
    const Case cases[] = {
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"exportedAt":"x","tables":{}})", Accepted},
        {R"({"appCode":"ORVANE_LUMIS","backupVersion":1,"tables":{"products":[]}})", Accepted},
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":null})", NotABackup},
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":""})", NotABackup},
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":2,"tables":{}})", Invalid},
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":"1","tables":{}})", Invalid},
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":1.0,"tables":{}})", Invalid},
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":1e0,"tables":{}})", Invalid},
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":1})", Invalid},
        {R"({"appCode":"magasin_koralis","backupVersion":1,"tables":{}})", Invalid},
        {R"({"appCode":["MAGASIN_KORALIS"],"backupVersion":1,"tables":{}})", Invalid},
        {R"({"backupVersion":1,"tables":{}})", Invalid},
        {R"([{"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":{}}])", Invalid},
        {R"("MAGASIN_KORALIS")", Invalid},
    };
    for (const auto& c : cases) {
        HostFixture host;
        const auto source = host.files.file("choisie.olbackup.json");
        writeText(source, c.text);
        host.chooser.choices = {source};
        const auto outcome = host.invoke("open_backup_file", json::object());
        // Each case succeeds at the call level: a refused file is answered through the value's ok
        // and message, not as a failed command.
        ASSERT_TRUE(outcome.ok) << c.text << ": " << outcome.error;
        if (c.outcome == Accepted) {
            EXPECT_EQ(outcome.value["ok"], true) << c.text;
            EXPECT_EQ(outcome.value["filePath"], source.string());
            // records holds 12 entries whether the file lists no tables or only products, so the
            // count does not depend on which tables the file contains.
            EXPECT_EQ(outcome.value["backup"]["records"].size(), 12u);
        } else {
            const char* message = c.outcome == Invalid ? "Fichier de sauvegarde invalide ou incompatible."
                                                       : "Ce fichier n’est pas une sauvegarde ZUZORIZ KORALIS valide.";
            EXPECT_EQ(outcome.value, json({{"ok", false}, {"message", message}})) << c.text;
        }
        // The open dialog is checked in every case, refused ones included.
        const auto& dialog = host.chooser.openDialogs.at(0);
        EXPECT_EQ(dialog.title, "Choisir une sauvegarde ZUZORIZ KORALIS");
        EXPECT_EQ(dialog.filterName, "Sauvegarde ZUZORIZ KORALIS");
    }
}

// Files that cannot be read as JSON fail the command itself, each with a French reason in the
// error: an unclosed structure, a line and column position, a byte-order mark, text that is not
// UTF-8, and an empty file.
TEST(OpenBackup, UnreadableFilesAreRejected) {
    struct Case {
        std::string text;
        const char* reason;  // part of the rejection text
    };
    const Case cases[] = {
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":{"prod)", "n’est pas fermé"},
        {R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":{"products":[{"id":1,})", "ligne 1, colonne"},
        {"\xEF\xBB\xBF{\"appCode\":\"MAGASIN_KORALIS\",\"backupVersion\":1,\"tables\":{}}", "BOM"},
        {"{\"appCode\":\"MAGASIN_KORALIS\",\"shop\":\"caf\xE9\"}", "UTF-8"},
        {"", "vide"},
    };
    for (const auto& c : cases) {
        HostFixture host;
        const auto source = host.files.file("b.json");
        writeText(source, c.text);
        host.chooser.choices = {source};
        const auto outcome = host.invoke("open_backup_file", json::object());
        ASSERT_FALSE(outcome.ok) << c.text;
        EXPECT_NE(outcome.error.find(c.reason), std::string::npos) << outcome.error;
    }
    // A chosen path that does not exist fails with the Internal kind and the system's text, unlike
    // the parse failures above.
    HostFixture host;
    host.chooser.choices = {host.files.file("absente.json")};
    const auto missing = host.invoke("open_backup_file", json::object());
    ASSERT_FALSE(missing.ok);
    EXPECT_EQ(missing.kind, ErrorKind::Internal);
    EXPECT_NE(missing.error.find("No such file or directory"), std::string::npos) << missing.error;
}

TEST(OpenBackup, CancelAndASavedBackupReadsBack) {
    HostFixture host;
    host.chooser.choices = {std::nullopt};
    EXPECT_EQ(host.invoke("open_backup_file").value.dump(),
              R"({"canceled":true,"message":"Restauration annulée.","ok":false})");

    const auto path = host.files.file("aller-retour.json");
    const json backup = {{"exportedAt", "2025-12-14T09:05:00.000Z"},
                         {"tables", {{"contacts", json::array({{{"name", "Rasoa Hanta"}, {"balance", -15000.5}}})}}}};
    // Two choices are queued: the save dialog takes the first and the open dialog the second, so
    // the open reads back the file just written.
    host.chooser.choices = {path, path};
    ASSERT_TRUE(host.invoke("save_backup_file", {{"backup", backup}}).ok);
    const auto read = host.invoke("open_backup_file");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.value["backup"]["exportedAt"], "2025-12-14T09:05:00.000Z");
    EXPECT_EQ(read.value["backup"]["records"]["contacts"], 1);
    // A table absent from the file still appears in records with a count of 0.
    EXPECT_EQ(read.value["backup"]["records"]["products"], 0);
}

// Catches: the desktop's own backup file differing from the file writer's text of the same
// document, or a restore through the dialogs that does not bring the shop back.
TEST(SaveBackup, TheShopsBackupGoesToTheFileAndComesBack) {
    HostFixture host;
    // Seeds the store with one contact and one config row in a single transaction, so the backup
    // built from the store has content to carry.
    host.app.store().transact([](WriteTx& tx) {
        tx.insert("contacts", {{"name", "Rasoa « Hanta »"}, {"type", "CLIENT"}, {"balance", -15000.5}});
        tx.insert("config", {{"shopName", "ZUZORIZ KORALIS"}, {"tvaPercentage", 0.00001}});
    });
    const auto path = host.files.file("sauvegarde.json");
    host.chooser.choices = {path};
    // With no backup argument, the command builds the backup from the shop's own store.
    const auto saved = host.invoke("save_backup_file", json::object());
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.value["message"], "Sauvegarde enregistrée avec succès.");
    const std::string text = fileText(path);
    const json document = json::parse(text);
    // Re-serializing the parsed file must give back exactly the same text, so the desktop's backup
    // and the file writer agree byte for byte.
    EXPECT_EQ(text, backupFileText(document));
    EXPECT_EQ(document["tables"]["contacts"][0]["name"], "Rasoa « Hanta »");

    // A second host holds a product the restore must remove, which shows that a restore replaces
    // the data rather than merging into it.
    HostFixture other;
    other.app.store().transact([](WriteTx& tx) { tx.insert("products", {{"name", "À effacer"}}); });
    other.chooser.choices = {path};
    const auto opened = other.invoke("open_backup_file");
    ASSERT_TRUE(opened.ok) << opened.error;
    EXPECT_EQ(opened.value["backup"]["records"]["contacts"], 1);
    EXPECT_EQ(other.app.store().count("products"), 1);  // nothing changes before the answer
    // The restore takes no arguments; it uses the file remembered from the last accepted open.
    const auto restored = other.invoke("restore_backup_file");
    ASSERT_TRUE(restored.ok) << restored.error;
    EXPECT_EQ(restored.value["restored"]["contacts"], 1);
    EXPECT_EQ(other.app.store().count("products"), 0);
    // The restored contact rows must read back equal to the source shop's rows.
    EXPECT_EQ(other.app.store().read(ReadQuery{.table = "contacts"}), host.app.store().read(ReadQuery{.table = "contacts"}));
}

// Catches: a restore of a file that was never opened, refused, or already restored.
TEST(RestoreBackup, OnlyTheFileJustOpenedAndAcceptedIsRestored) {
    HostFixture host;
    const auto good = host.files.file("bonne.json");
    const auto bad = host.files.file("mauvaise.json");
    writeText(good, R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":{"contacts":[{"id":4,"name":"A"}]}})");
    writeText(bad, R"({"appCode":"AUTRE","backupVersion":1,"tables":{}})");
    // With nothing opened yet, the restore is refused as an argument error.
    EXPECT_EQ(host.invoke("restore_backup_file").kind, ErrorKind::Argument);

    host.chooser.choices = {bad};
    // An open that refuses its file does not make that file available for a restore.
    EXPECT_EQ(host.invoke("open_backup_file").value["ok"], false);
    EXPECT_EQ(host.invoke("restore_backup_file").kind, ErrorKind::Argument);

    host.chooser.choices = {good};
    EXPECT_EQ(host.invoke("open_backup_file").value["ok"], true);
    ASSERT_TRUE(host.invoke("restore_backup_file").ok);
    EXPECT_EQ(host.app.store().count("contacts"), 1);
    // A second restore after a successful one is refused, so an opened file can be restored only
    // once.
    EXPECT_EQ(host.invoke("restore_backup_file").kind, ErrorKind::Argument);

    // A file changed between the question and the answer is checked again.
    host.chooser.choices = {good};
    // The file is read again at restore time. A file that turned invalid is refused with the fixed
    // message, and the store is left unchanged.
    ASSERT_EQ(host.invoke("open_backup_file").value["ok"], true);
    writeText(good, R"({"appCode":"MAGASIN_KORALIS","backupVersion":2,"tables":{}})");
    const auto changed = host.invoke("restore_backup_file");
    EXPECT_FALSE(changed.ok);
    EXPECT_EQ(changed.error, "Fichier de sauvegarde invalide ou incompatible.");
    EXPECT_EQ(host.app.store().count("contacts"), 1);

    // Catches: a file gone between the question and the answer refused with the system's text for
    // the user, instead of the restore's fixed message.
    writeText(good, R"({"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":{}})");
    // The file is made valid again so the open is accepted; it is then deleted before the answer.
    host.chooser.choices = {good};
    ASSERT_EQ(host.invoke("open_backup_file").value["ok"], true);
    std::filesystem::remove(good);
    const auto gone = host.invoke("restore_backup_file");
    EXPECT_FALSE(gone.ok);
    // A vanished file is an Internal failure, not a refusal for the user, and the contacts are
    // kept.
    EXPECT_EQ(gone.kind, ErrorKind::Internal) << gone.error;
    EXPECT_EQ(host.app.store().count("contacts"), 1);
}

// The host does no reset work itself; the command only returns this fixed acknowledgement.
TEST(ResetAppData, OnlyAcknowledges) {
    HostFixture host;
    EXPECT_EQ(host.invoke("reset_app_data").value.dump(),
              R"({"message":"La réinitialisation locale est exécutée depuis l’interface.","ok":true})");
}

// save_document runs the named document command with its args, then saves the bytes it returns
// through the dialog for the document's kind. The default name is chosen per kind, as the expected
// names show.
TEST(SaveDocument, SavesTheDocumentsBytesThroughTheDialogOfItsType) {
    struct Case {
        const char* kind;
        const char* defaultName;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {"pdf", "stocks-bas-koralis.pdf", "Enregistrer le fichier PDF", "PDF enregistré avec succès."},
        {"jpeg", "iPhone-publicite.jpg", "Enregistrer l'image JPG", "Image JPG enregistrée avec succès."},
    };
    for (const auto& c : cases) {
        HostFixture host;
        const auto target = host.files.file("doc");
        host.chooser.choices = {target};
        const auto outcome = host.invoke("save_document", {{"command", "sample_document"}, {"args", {{"kind", c.kind}}}});
        ASSERT_TRUE(outcome.ok) << outcome.error;
        EXPECT_EQ(host.chooser.saveDialogs.at(0).defaultName, c.defaultName);
        EXPECT_EQ(host.chooser.saveDialogs.at(0).title, c.title);
        EXPECT_EQ(outcome.value["message"], c.message);
        // Both kinds write the same sample bytes here; only the dialog and the message differ
        // between them.
        EXPECT_EQ(fileText(target), std::string("%PDF\0\xff", 6));
    }
}

// A refusal from the inner command comes back with its own kind and text. Non-document commands,
// save_document itself and unknown names are argument errors, and no save dialog is ever shown.
TEST(SaveDocument, RefusalsComeBackAsTheyAreWithoutADialog) {
    struct Case {
        json args;
        ErrorKind kind;
        const char* text;
    };
    const Case cases[] = {
        {{{"command", "sample_document"}, {"args", {{"kind", "refused"}}}}, ErrorKind::User, "Aucun produit à imprimer."},
        {{{"command", "sample_document"}}, ErrorKind::Argument, "\"kind\" is missing"},
        {{{"command", "app_info"}}, ErrorKind::Argument, "document command"},
        {{{"command", "save_document"}}, ErrorKind::Argument, "document command"},
        {{{"command", "missing_document"}}, ErrorKind::Argument, "unknown command \"missing_document\""},
    };
    for (const auto& c : cases) {
        HostFixture host;
        const auto outcome = host.invoke("save_document", c.args);
        ASSERT_FALSE(outcome.ok) << c.args.dump();
        EXPECT_EQ(outcome.kind, c.kind) << outcome.error;
        EXPECT_NE(outcome.error.find(c.text), std::string::npos) << outcome.error;
        EXPECT_TRUE(host.chooser.saveDialogs.empty());
    }
}

TEST(WindowAndBoxes, AnswerAsTheCommandTableSays) {
    HostFixture host;
    // The toggle answers the new maximized state, starting from not maximized, so two calls give
    // true and then false.
    EXPECT_EQ(host.invoke("toggle_maximize_window").value, json(true));
    EXPECT_EQ(host.invoke("toggle_maximize_window").value, json(false));
    EXPECT_EQ(host.invoke("minimize_window").value, json(nullptr));
    EXPECT_EQ(host.invoke("close_window").value, json(nullptr));
    // Minimize and close answer null; the fake window counts one call of each.
    EXPECT_EQ(host.window.minimized, 1);
    EXPECT_EQ(host.window.closed, 1);

    EXPECT_EQ(host.invoke("show_alert_dialog", {{"message", ""}}).value, json(nullptr));
    // The queued answers are handed to the confirm dialogs in order, so the first confirm gets
    // true and the second false.
    host.boxes.answers = {true, false};
    EXPECT_EQ(host.invoke("show_confirm_dialog", {{"message", "Valider la vente ?"}}).value, json(true));
    EXPECT_EQ(host.invoke("show_confirm_dialog", {{"message", "Valider la vente ?"}}).value, json(false));
    // Every box's message is logged in order, including the alert's empty text.
    EXPECT_EQ(host.boxes.shown, (std::vector<std::string>{"", "Valider la vente ?", "Valider la vente ?"}));

    EXPECT_TRUE(host.invoke("drag_window", json::object()).ok);
    EXPECT_TRUE(host.invoke("drag_window", {{"double", true}}).ok);
    // Only the plain drag is counted as a drag. The double drag toggles the maximize state
    // instead, bringing it back to maximized after the two toggles above.
    EXPECT_EQ(host.window.drags, 1);
    EXPECT_TRUE(host.window.maximized);
}

}  // namespace
}  // namespace koralis::host::testing
