// Product sheets as the screen keeps them: the templates a category offers, the form filled from
// a product, saving and deleting through the commands, and the list with its search.
#include "core/api/tests/app_test.h"
#include "core/sheets/characteristics.h"

namespace koralis::testing {
namespace {

class ProductSheets : public AppTest {
protected:
    // The form as the page sends it: a name and the rows, the rest as `fields` says.
    nlohmann::json save(nlohmann::json fields) {
        if (!fields.contains("characteristics")) fields["characteristics"] = nlohmann::json::array();
        return run("save_product_sheet", fields);
    }
    nlohmann::json stored(std::int64_t id) { return *store().get("productProfiles", id); }
    std::vector<std::string> listed(const std::string& search) {
        std::vector<std::string> names;
        // The answer is kept: a range over a member of a temporary would outlive it.
        const auto answer = run("product_sheets", {{"search", search}});
        for (const auto& row : answer["rows"]) names.push_back(row["productName"]);
        return names;
    }
    std::int64_t addProduct(nlohmann::json product) {
        return store().transact([&](WriteTx& tx) { return tx.insert("products", product); });
    }
};

std::vector<std::string> labels(const std::vector<Characteristic>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.label);
    return out;
}

// Catches: a keyword missed ("bureau", "pc"), a phone family taken for a laptop through
// "portable", the first match not deciding, a template with a wrong or missing label.
TEST(CharacteristicTemplates, ChosenByTheCategorysKeywords) {
    const std::vector<std::string> computer{"Processeur", "Mémoire RAM", "Stockage", "Carte graphique", "Écran",
                                            "Système", "Accessoires inclus", "Garantie"};
    const std::vector<std::string> tablet{"Écran", "RAM", "Stockage", "Appareil photo", "Batterie", "Connectivité",
                                          "Accessoires inclus", "Garantie"};
    const std::vector<std::string> accessory{"Compatibilité", "Matière / qualité", "Couleur", "Fonctions", "État",
                                             "Garantie"};
    const std::vector<std::string> general{"Écran", "RAM", "Stockage", "Caméra", "Batterie", "Réseau / SIM",
                                           "Accessoires inclus", "Garantie"};
    struct Case {
        const char* category;
        const std::vector<std::string>& labels;
        const char* fault;
    };
    const Case cases[] = {
        {"Ordinateurs", computer, "computers"},
        {"Tablettes", tablet, "tablets"},
        {"Accessoires pour téléphone", accessory, "phone accessories"},
        {"Accessoires informatiques", accessory, "computer accessories"},
        {"Téléphones portables", general, "a phone taken for a laptop through \"portable\""},
        {"Périphériques informatiques", general, "peripherals"},
        {"Pièces détachées", general, "spare parts"},
        {"Autres produits", general, "other products"},
        {"PC portable gamer", computer, "\"pc\" missed"},
        {"Matériel de BUREAU", computer, "\"bureau\" missed or the category not lower-cased"},
        {"Portable 15 pouces", computer, "a laptop named \"portable\" alone"},
        {"Telephone portable", general, "the unaccented \"telephone\" not excluded"},
        {"Ordinateur et tablette", computer, "the first match does not decide"},
        {"", general, "a blank category"},
    };
    for (const auto& c : cases) EXPECT_EQ(labels(characteristicTemplate(c.category)), c.labels) << c.fault;
}

// Catches: a template offered with values, or a category the command does not pass on.
TEST_F(ProductSheets, TheTemplateCommandAnswersEmptyRows) {
    const auto rows = run("characteristic_template", {{"category", "Tablettes"}});
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[3], (nlohmann::json{{"label", "Appareil photo"}, {"value", ""}}));
}

// Catches: the price not written as money, a price of 0 written "0 Ar", the warranty not put in
// the "Garantie" row or put in other rows, a product without category not given the default one
// and its template, a deleted product answered with empty fields.
TEST_F(ProductSheets, ImportingAProductFillsTheForm) {
    const auto laptop = addProduct({{"name", "ThinkPad T14"}, {"category", "Ordinateurs"}, {"brand", "Lenovo"},
                                    {"sellPrice", 2900000}, {"warrantyMonths", 12}, {"currentStock", 1}});
    const auto draft = run("product_sheet_draft", {{"productId", laptop}});
    EXPECT_EQ(draft["productName"], "ThinkPad T14");
    EXPECT_EQ(draft["category"], "Ordinateurs");
    EXPECT_EQ(draft["brand"], "Lenovo");
    EXPECT_EQ(draft["model"], "");
    EXPECT_EQ(draft["priceText"], "2.900.000 Ar");
    ASSERT_EQ(draft["characteristics"].size(), 8u);
    EXPECT_EQ(draft["characteristics"][0], (nlohmann::json{{"label", "Processeur"}, {"value", ""}}));
    EXPECT_EQ(draft["characteristics"][7], (nlohmann::json{{"label", "Garantie"}, {"value", "12 mois"}}));

    const auto cable = addProduct({{"name", "Câble"}, {"sellPrice", 0}, {"currentStock", 3}});
    const auto plain = run("product_sheet_draft", {{"productId", cable}});
    EXPECT_EQ(plain["priceText"], "");
    EXPECT_EQ(plain["category"], "Téléphones portables");
    EXPECT_EQ(plain["characteristics"][5]["label"], "Réseau / SIM");
    EXPECT_EQ(plain["characteristics"][7]["value"], "");

    EXPECT_EQ(refusal("product_sheet_draft", {{"productId", 999}}), "Ce produit n'existe plus dans le stock.");
}

// Catches: texts not trimmed, an empty text stored instead of absent, a blank category not the
// default one, a blank row kept or a half-filled row dropped, a row trimmed, the picture's size
// trusted from the page or miscounted, a name of spaces saved.
TEST_F(ProductSheets, SavingCleansTheForm) {
    const std::string picture = "data:image/jpeg;base64,QUJDRA==";  // 8 base64 characters: 6 bytes
    const auto saved = save({{"productName", "  iPhone 15  "},
                             {"category", "  "},
                             {"brand", " Apple "},
                             {"model", ""},
                             {"priceText", "4 800 000 Ar "},
                             {"targetUse", "   "},
                             {"imageDataUrl", picture},
                             {"characteristics",
                              {{{"label", " Écran "}, {"value", ""}},
                               {{"label", "  "}, {"value", "  "}},
                               {{"label", ""}, {"value", "Étanche"}}}},
                             {"notes", "\n Comme neuf \n"}});
    const auto sheet = stored(saved["id"]);
    EXPECT_EQ(sheet["productName"], "iPhone 15");
    EXPECT_EQ(sheet["category"], "Téléphones portables");
    EXPECT_EQ(sheet["brand"], "Apple");
    EXPECT_FALSE(sheet.contains("model"));
    EXPECT_EQ(sheet["priceText"], "4 800 000 Ar");
    EXPECT_FALSE(sheet.contains("targetUse"));
    EXPECT_EQ(sheet["imageDataUrl"], picture);
    EXPECT_EQ(sheet["imageSizeBytes"], 6);
    EXPECT_EQ(sheet["characteristics"],
              (nlohmann::json{{{"label", " Écran "}, {"value", ""}}, {{"label", ""}, {"value", "Étanche"}}}));
    EXPECT_EQ(sheet["notes"], "Comme neuf");
    EXPECT_EQ(sheet["createdAt"], sheet["updatedAt"]);

    EXPECT_EQ(refusal("save_product_sheet", {{"productName", "   "}, {"characteristics", nlohmann::json::array()}}),
              "Nom du produit obligatoire.");
    EXPECT_EQ(store().count("productProfiles"), 1);
}

// Catches: an edit that adds a second sheet, loses createdAt, keeps a field the user emptied or
// the old picture, or leaves updatedAt; a deletion that leaves the sheet or fails on a second try.
TEST_F(ProductSheets, EditingReplacesTheSheetWhole) {
    const auto first = save({{"productName", "Galaxy S24"}, {"brand", "Samsung"},
                             {"imageDataUrl", "data:image/jpeg;base64,AAAA"}});
    const std::int64_t id = first["id"];
    store().db().exec("UPDATE productProfiles SET createdAt = 1000, updatedAt = 1000");
    save({{"id", id}, {"productName", "Galaxy S24 Ultra"}, {"category", "Téléphones portables"}});
    EXPECT_EQ(store().count("productProfiles"), 1);
    const auto sheet = stored(id);
    EXPECT_EQ(sheet["productName"], "Galaxy S24 Ultra");
    EXPECT_FALSE(sheet.contains("brand"));
    EXPECT_FALSE(sheet.contains("imageDataUrl"));
    EXPECT_EQ(sheet["imageSizeBytes"], 0);
    EXPECT_EQ(sheet["createdAt"], "1970-01-01T00:00:01.000Z");
    EXPECT_NE(sheet["updatedAt"], "1970-01-01T00:00:01.000Z");

    EXPECT_EQ(run("delete_product_sheet", {{"id", id}})["deleted"], true);
    EXPECT_EQ(run("delete_product_sheet", {{"id", id}})["deleted"], false);
    EXPECT_EQ(store().count("productProfiles"), 0);
}

// Catches: a row that is not {label, value} texts accepted, or refused without naming it.
TEST_F(ProductSheets, IllFormedRowsAreRefusedByName) {
    const auto outcome = app().invoke(
        "save_product_sheet", {{"productName", "X"}, {"characteristics", {{{"label", "RAM"}, {"value", 8}}}}});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.kind, ErrorKind::Argument);
    EXPECT_NE(outcome.error.find("characteristics[0].value"), std::string::npos) << outcome.error;
}

// Catches: the list not newest first, the advised use searched, a row searched without its
// label and value joined by a space, rows not joined in their order, the notes or the price
// text not searched, an untrimmed or case-sensitive search, a picture carried by the list.
TEST_F(ProductSheets, ListedNewestFirstAndSearched) {
    save({{"productName", "MacBook Air"},
          {"category", "Ordinateurs"},
          {"targetUse", "gaming"},
          {"characteristics", {{{"label", "RAM"}, {"value", "16 Go"}}, {{"label", "Stockage"}, {"value", "512 Go"}}}}});
    save({{"productName", "Redmi 13"}, {"priceText", "650 000 Ar"}, {"notes", "Livraison offerte"},
          {"imageDataUrl", "data:image/jpeg;base64,AAAA"}});
    store().db().exec("UPDATE productProfiles SET createdAt = id * 1000");
    save({{"productName", "Sans date"}});
    store().db().exec("UPDATE productProfiles SET createdAt = 'pas une date' WHERE productName = 'Sans date'");

    struct Case {
        const char* search;
        std::vector<std::string> found;
        const char* fault;
    };
    const Case cases[] = {
        {"", {"Redmi 13", "MacBook Air", "Sans date"}, "not newest first, or a sheet without date hidden"},
        {"gaming", {}, "the advised use is searched"},
        {"ram 16 go", {"MacBook Air"}, "a row's label and value not joined by a space"},
        {"16 go stockage", {"MacBook Air"}, "rows not joined in their order"},
        {" OFFERTE ", {"Redmi 13"}, "the notes not searched, or the search untrimmed or case-sensitive"},
        {"650 000", {"Redmi 13"}, "the price text not searched"},
        {"ordinateurs", {"MacBook Air"}, "the category not searched"},
    };
    for (const auto& c : cases) EXPECT_EQ(listed(c.search), c.found) << c.fault;

    const auto rows = run("product_sheets", {{"search", "redmi"}})["rows"];
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].contains("imageDataUrl"));
    EXPECT_EQ(rows[0]["hasImage"], true);
    EXPECT_FALSE(run("product_sheets", {{"search", "macbook"}})["rows"][0].contains("hasImage"));
}

// Catches: a window that ignores its offset, or a count of the window instead of every match.
TEST_F(ProductSheets, AWindowOfManySheets) {
    for (int i = 0; i < 30; ++i) save({{"productName", "Fiche " + std::to_string(i)}});
    const auto window = run("product_sheets", {{"search", "fiche"}, {"offset", 10}, {"limit", 5}});
    EXPECT_EQ(window["matchCount"], 30);
    ASSERT_EQ(window["rows"].size(), 5u);
    EXPECT_EQ(window["rows"][0]["productName"], "Fiche 19");
}

}  // namespace
}  // namespace koralis::testing
