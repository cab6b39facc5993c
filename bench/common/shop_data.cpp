/*
 * Fills a shop's database with three years of generated trade inside one write transaction.
 * fillShop drops the search tables, lets ShopMaker insert every table, then builds the search
 * tables again. ShopMaker draws each choice from one mt19937_64 seeded by `seed`. Its steps run in
 * a fixed order: contacts and shifts, then products, then a time-ordered replay of entries,
 * restocks, corrections and sales that tracks each product's stock in memory, then ledger entries
 * and supplier debts that top up the counts the sales left, then the small tables. ShopFigures
 * counts what was written.
 */
#include "bench/common/shop_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <string_view>
#include <vector>

#include "core/store/records.h"
#include "core/store/search_tables.h"

namespace koralis::bench {
namespace {

constexpr std::int64_t HOUR_MS = 3'600'000;
constexpr std::int64_t DAY_MS = 24 * HOUR_MS;
// Days are numbered 0 to HISTORY_DAYS from start_, both ends included: 1096 days, one shift each.
constexpr int HISTORY_DAYS = 3 * 365;

struct Model {
    const char* name;
    const char* brand;
    const char* category;
    double buyPrice;  // ariary, for the base variant
    bool serialised;  // one record per piece, with an IMEI or serial number
};

// What a shop of high-end devices in Antananarivo keeps.
constexpr std::array MODELS{
    Model{"iPhone 15 Pro Max", "Apple", "Téléphones portables", 5'600'000, true},
    Model{"iPhone 15 Pro", "Apple", "Téléphones portables", 4'900'000, true},
    Model{"iPhone 15", "Apple", "Téléphones portables", 3'900'000, true},
    Model{"iPhone 14", "Apple", "Téléphones portables", 3'100'000, true},
    Model{"iPhone 13", "Apple", "Téléphones portables", 2'500'000, true},
    Model{"Galaxy S24 Ultra", "Samsung", "Téléphones portables", 5'200'000, true},
    Model{"Galaxy S23", "Samsung", "Téléphones portables", 3'300'000, true},
    Model{"Galaxy A54", "Samsung", "Téléphones portables", 1'500'000, true},
    Model{"Redmi Note 13 Pro", "Xiaomi", "Téléphones portables", 1'100'000, true},
    Model{"Pixel 8 Pro", "Google", "Téléphones portables", 4'200'000, true},
    Model{"iPad Air", "Apple", "Tablettes", 3'000'000, true},
    Model{"iPad Pro 12.9", "Apple", "Tablettes", 5'900'000, true},
    Model{"Galaxy Tab S9", "Samsung", "Tablettes", 3'400'000, true},
    Model{"MacBook Air M2", "Apple", "Ordinateurs", 5'800'000, true},
    Model{"MacBook Pro 14 M3", "Apple", "Ordinateurs", 9'500'000, true},
    Model{"ThinkPad X1 Carbon", "Lenovo", "Ordinateurs", 7'200'000, true},
    Model{"EliteBook 840 G9", "HP", "Ordinateurs", 4'800'000, true},
    Model{"XPS 13", "Dell", "Ordinateurs", 6'100'000, true},
    Model{"Coque silicone iPhone 15", "Apple", "Accessoires pour téléphone", 45'000, false},
    Model{"Chargeur rapide 25W", "Samsung", "Accessoires pour téléphone", 60'000, false},
    Model{"Écouteurs AirPods Pro", "Apple", "Accessoires pour téléphone", 850'000, false},
    Model{"Verre trempé", "Belkin", "Accessoires pour téléphone", 15'000, false},
    Model{"Souris MX Master 3S", "Logitech", "Accessoires informatiques", 320'000, false},
    Model{"Clavier sans fil K380", "Logitech", "Accessoires informatiques", 150'000, false},
    Model{"Disque SSD externe 1 To", "Samsung", "Périphériques informatiques", 480'000, false},
    Model{"Imprimante LaserJet", "HP", "Périphériques informatiques", 1'200'000, false},
    Model{"Écran iPhone 13 d'origine", "Apple", "Pièces détachées", 650'000, false},
    Model{"Batterie Galaxy S23", "Samsung", "Pièces détachées", 120'000, false},
};
constexpr std::array STORAGES{"64 Go", "128 Go", "256 Go", "512 Go", "1 To"};
constexpr std::array COLOURS{"Noir", "Blanc", "Bleu", "Titane naturel", "Rose", "Vert", "Gris sidéral"};
constexpr std::array FIRST_NAMES{"Hery", "Fara", "Lova", "Miora", "Andry", "Tiana", "Njaka", "Voahangy",
                                 "Rivo", "Haja", "Mamy", "Nirina", "Zo", "Aina", "Sitraka", "Fanja"};
constexpr std::array LAST_NAMES{"Rakoto", "Rabe", "Rasoa", "Randrianarisoa", "Razafindrakoto",
                                "Rakotomalala", "Andriamanana", "Ravelojaona", "Rasolofo",
                                "Ramanantsoa", "Rajaonarison", "Andrianjafy"};
constexpr std::array EXPENSES{"LOYER", "SALAIRE", "TRANSPORT", "ELECTRICITE", "INTERNET", "AUTRE"};

// One statement per table, bound and stepped once per row.
class Inserter {
public:
    Inserter(WriteTx& tx, std::string_view table, std::vector<std::string> columns)
        : statement_(tx.db().handle(), sql(table, columns)) {
        tx.touched(table);
    }
    template <class... Values>
    void row(const Values&... values) {
        // Values must come in the constructor's column order: a comma fold evaluates left to
        // right, so they bind to positions 1, 2, … in turn.
        static_assert(sizeof...(Values) > 0);
        int index = 0;
        (bind(++index, values), ...);
        statement_.run();
        // The reset lets the same prepared statement take the next row's bindings.
        statement_.reset();
    }

private:
    // Column names are double-quoted. For table t and columns a and b this gives INSERT INTO "t"
    // ("a", "b") VALUES (?, ?).
    static std::string sql(std::string_view table, const std::vector<std::string>& columns) {
        std::string names, marks;
        for (const auto& c : columns) {
            names += (names.empty() ? "\"" : ", \"") + c + "\"";
            marks += marks.empty() ? "?" : ", ?";
        }
        return "INSERT INTO \"" + std::string(table) + "\" (" + names + ") VALUES (" + marks + ")";
    }
    void bind(int i, std::int64_t v) { statement_.bind(i, v); }
    // Plain ints are widened so they bind as 64-bit integers.
    void bind(int i, int v) { statement_.bind(i, std::int64_t{v}); }
    void bind(int i, double v) { statement_.bind(i, v); }
    // Instants are stored as their millisecond count.
    void bind(int i, Instant v) { statement_.bind(i, v.ms); }
    void bind(int i, const std::string& v) { statement_.bind(i, std::string_view(v)); }
    void bind(int i, const char* v) { statement_.bind(i, std::string_view(v)); }
    void bind(int i, std::string_view v) { statement_.bind(i, v); }
    void bind(int i, std::nullptr_t) { statement_.bindNull(i); }
    template <class T>
    void bind(int i, const std::optional<T>& v) {
        if (v) bind(i, *v);
        else statement_.bindNull(i);
    }
    Statement statement_;
};

// What the generator keeps for each product during the replay: its entry instant, its prices, and
// the stock after its latest movement.
struct ProductState {
    Instant entry;
    double buy = 0;
    double sell = 0;
    double stock = 0;
};

// What happens to the stock, in time order.
struct Event {
    enum Kind { Entry, Restock, Correction, Sale } kind;
    Instant at;
    std::int64_t product = 0;  // for a sale: its index among the sales
};

class ShopMaker {
public:
    ShopMaker(WriteTx& tx, const ShopSize& size, std::uint32_t seed, Instant endDay)
        : tx_(tx), size_(size), random_(seed), end_(endDay),
          start_{endDay.ms - HISTORY_DAYS * DAY_MS} {}

    // The order matters. Sales need customers_ and balances_ from makeContacts and products_ from
    // makeProducts. makeManualLedger and makeSupplierDebts only add what the sales left short of
    // the wanted totals.
    ShopFigures make() {
        makeContacts();
        makeShifts();
        makeProducts();
        runHistory();
        makeManualLedger();
        makeSupplierDebts();
        makeSmallTables();
        figures_.start = start_;
        figures_.end = end_;
        return figures_;
    }

private:
    // The next 64-bit value modulo n, in 0..n-1; n must be positive.
    std::int64_t pick(std::int64_t n) { return static_cast<std::int64_t>(random_() % static_cast<std::uint64_t>(n)); }
    // pick(100) < 30 holds for draws 0 to 29, so chance(30) is true 30 times in 100.
    bool chance(int percent) { return pick(100) < percent; }
    // A moment of the shop's opening hours (07:30–18:30 UTC+3) on the day of `instant`.
    Instant duringDay(std::int64_t day) {
        // 4 h 30 after the day's UTC start is 07:30 at UTC+3, and up to 11 h more reaches 18:30.
        // Day 2 gives start_ plus 2 days, plus 4.5 h, plus a draw below 11 h.
        return Instant{start_.ms + day * DAY_MS + 4 * HOUR_MS + 30 * 60'000 + pick(11 * HOUR_MS)};
    }
    // Whole days since start_, rounded down.
    std::int64_t dayOf(Instant at) const { return (at.ms - start_.ms) / DAY_MS; }
    // makeShifts inserts one shift per day from day 0, so day d's shift is taken to have id d + 1.
    std::int64_t shiftOf(Instant at) const { return dayOf(at) + 1; }
    std::string personName() {
        return std::string(FIRST_NAMES[pick(FIRST_NAMES.size())]) + " " + LAST_NAMES[pick(LAST_NAMES.size())];
    }

    void makeContacts() {
        Inserter contacts(tx_, Contact::TABLE, {"name", "type", "phone", "address", "balance"});
        for (int c = 0; c < size_.contacts; ++c) {
            // Every fifth contact is a supplier (ids 5, 10, 15, …) and the rest are customers; ids
            // are taken to follow insertion order, c + 1.
            const bool supplier = c % 5 == 4;
            const std::string name = supplier ? "Éts " + std::string(LAST_NAMES[pick(LAST_NAMES.size())]) + " " +
                                                    std::to_string(c + 1)
                                              : personName() + " " + std::to_string(c + 1);
            // Balances start at 0 and are written once the debts are known, in runHistory and
            // makeSupplierDebts.
            contacts.row(name, supplier ? ContactType::SUPPLIER : ContactType::CUSTOMER,
                         "034 " + std::to_string(10 + pick(89)) + " " + std::to_string(100 + pick(899)) +
                             " " + std::to_string(10 + pick(89)),
                         std::string("Lot II ") + std::to_string(pick(300)) + " Antananarivo", 0.0);
            (supplier ? suppliers_ : customers_).push_back(c + 1);
        }
        // Indexed by contact id, hence one slot more than there are contacts; slot 0 is unused.
        balances_.assign(size_.contacts + 1, 0.0);
        figures_.contacts = size_.contacts;
    }

    void makeShifts() {
        Inserter shifts(tx_, Shift::TABLE, {"openDate", "openBalance", "status", "closeDate", "closeBalance"});
        for (std::int64_t day = 0; day <= HISTORY_DAYS; ++day) {
            // Each shift opens 4 h after the day's UTC start (07:00 at UTC+3) and closes 11 h
            // later. The last day's shift stays open, with no close date or close balance.
            const Instant open{start_.ms + day * DAY_MS + 4 * HOUR_MS};
            const bool last = day == HISTORY_DAYS;
            // Opening cash runs from 50,000 to 500,000 in steps of 50,000.
            shifts.row(open, static_cast<double>(50'000 * (1 + pick(10))),
                       last ? ShiftStatus::OPEN : ShiftStatus::CLOSED,
                       last ? std::optional<Instant>() : Instant{open.ms + 11 * HOUR_MS},
                       last ? std::optional<double>() : 0.0);
        }
        figures_.shifts = HISTORY_DAYS + 1;
    }

    void makeProducts() {
        Inserter products(tx_, Product::TABLE,
                          {"name", "category", "brand", "model", "serialNumber", "warrantyMonths", "buyPrice",
                           "sellPrice", "currentStock", "unit", "entryDate", "lastUpdated"});
        // Indexed by product id, so slot 0 stays unused.
        products_.resize(size_.products + 1);
        for (int p = 1; p <= size_.products; ++p) {
            const Model& model = MODELS[pick(MODELS.size())];
            std::string name = model.name;
            double buy = model.buyPrice;
            if (model.serialised) {
                const auto storage = pick(STORAGES.size());
                name += std::string(" ") + STORAGES[storage] + " " + COLOURS[pick(COLOURS.size())];
                // Each storage step adds 15% of the base price: an iPhone 15 at 256 Go (index 2)
                // buys at 3,900,000 × 1.30 = 5,070,000.
                buy *= 1 + 0.15 * static_cast<double>(storage);
            }
            buy = std::round(buy / 1000) * 1000;
            // The shop's designations are unique: a numbered piece of each model.
            name += " #" + std::to_string(p);
            ProductState& state = products_[p];
            // The shop opens with a fifth of its references; the others arrive over the years.
            state.entry = duringDay(chance(20) ? pick(30) : pick(HISTORY_DAYS - 30));
            state.buy = buy;
            // Margins run from 12% to 30% in steps of 2%, rounded to the thousand: 5,070,000 ×
            // 1.12 = 5,678,400 gives 5,678,000.
            state.sell = std::round(buy * (1.12 + 0.02 * static_cast<double>(pick(10))) / 1000) * 1000;
            // currentStock starts at 0 and is written later with the stock the replay leaves.
            // Serialised pieces get a serial derived from their product id, so each serial
            // differs.
            products.row(name, model.category, model.brand, std::string(model.name),
                         model.serialised ? std::optional(std::to_string(350'000'000'000'000LL + p * 7919LL))
                                          : std::optional<std::string>(),
                         model.serialised ? 12.0 : 0.0, buy, state.sell, 0.0,
                         model.serialised ? "PIECE" : (chance(50) ? "ACCESSOIRE" : "LOT"), state.entry,
                         state.entry);
        }
        figures_.products = size_.products;
    }

    void runHistory() {
        std::vector<Event> events;
        events.reserve(static_cast<std::size_t>(size_.movements + size_.sales));
        // Each product gets one entry event at its entry instant.
        for (int p = 1; p <= size_.products; ++p) events.push_back({Event::Entry, products_[p].entry, p});
        // Sales have one or two lines; what is left of the movements restocks and corrects.
        const int saleLines = size_.sales * 3 / 2;
        const int others = std::max(0, size_.movements - size_.products - saleLines);
        for (int r = 0; r < others; ++r) {
            const std::int64_t p = 1 + pick(size_.products);
            const std::int64_t firstDay = dayOf(products_[p].entry) + 1;
            // From the day after the product's entry up to day HISTORY_DAYS − 1, so no movement
            // comes before the product exists.
            const Instant at = duringDay(firstDay + pick(std::max<std::int64_t>(1, HISTORY_DAYS - firstDay)));
            // Nine in ten are restocks and the rest are corrections.
            events.push_back({chance(90) ? Event::Restock : Event::Correction, at, p});
        }
        // Selling starts once the opening stock is in.
        for (int s = 0; s < size_.sales; ++s) {
            // Sales fall on days 30 to HISTORY_DAYS.
            events.push_back({Event::Sale, duringDay(30 + pick(HISTORY_DAYS + 1 - 30)), s});
        }
        // stable_sort keeps pushing order among equal instants, so an entry pushed before a
        // restock at the same moment is replayed first.
        std::stable_sort(events.begin(), events.end(),
                         [](const Event& a, const Event& b) { return a.at < b.at; });

        Inserter movements(tx_, StockMovement::TABLE,
                           {"productId", "date", "quantityAdded", "type", "previousStock", "newStock",
                            "costPriceAtTime", "sellPriceAtTime", "comment"});
        Inserter sales(tx_, Sale::TABLE,
                       {"date", "customerId", "walkInCustomerName", "walkInCustomerPhone", "totalAmount",
                        "totalProfit", "paymentMethod", "paymentRef", "paymentDate", "isCredit", "shiftId"});
        Inserter items(tx_, SaleItem::TABLE,
                       {"saleId", "productId", "quantity", "priceAtSale", "costAtSale", "profitAtSale"});
        Inserter ledger(tx_, FinancialTransaction::TABLE,
                        {"date", "type", "amount", "category", "description", "shiftId", "referenceId",
                         "referenceType"});
        Inserter credits(tx_, Credit::TABLE,
                         {"contactId", "type", "amount", "originalAmount", "remainingAmount", "date", "dueDate",
                          "status", "description", "paymentHistory"});

        std::vector<std::int64_t> inStock;            // products with stock, for the sales to pick
        std::vector<std::int64_t> slot(products_.size(), -1);  // each product's place in inStock
        // inStock holds exactly the products with positive stock. A removal moves the last entry
        // into the freed place: removing B from [A, B, C] gives [A, C], with C's slot set to 1.
        const auto setStock = [&](std::int64_t p, double stock) {
            products_[p].stock = stock;
            if (stock > 0 && slot[p] < 0) {
                slot[p] = static_cast<std::int64_t>(inStock.size());
                inStock.push_back(p);
            } else if (stock <= 0 && slot[p] >= 0) {
                const std::int64_t last = inStock.back();
                inStock[slot[p]] = last;
                slot[last] = slot[p];
                inStock.pop_back();
                slot[p] = -1;
            }
        };
        // products_[p].stock still holds the old value here, so each movement records the stock
        // before and after it and then updates the tracked stock.
        const auto move = [&](std::int64_t p, Instant at, std::string_view type, double quantity, double after,
                              std::optional<double> sell, const std::string& comment) {
            movements.row(p, at, quantity, type, products_[p].stock, after, products_[p].buy, sell, comment);
            ++figures_.movements;
            setStock(p, after);
        };

        std::int64_t saleId = 0;
        // Credit sales may fill at most four fifths of the debts, each chosen with a 15% chance.
        // makeSupplierDebts fills the rest up to size_.credits with supplier invoices.
        const int creditSaleLimit = size_.credits * 4 / 5;
        for (const Event& event : events) {
            const std::int64_t p = event.product;
            switch (event.kind) {
                case Event::Entry: {
                    const double quantity = static_cast<double>(1 + pick(8));
                    // The first movement sets the stock to its own quantity, 1 to 8 pieces.
                    move(p, event.at, MovementType::IN, quantity, quantity, products_[p].sell, "Entrée initiale");
                    break;
                }
                case Event::Restock: {
                    const double quantity = static_cast<double>(1 + pick(10));
                    move(p, event.at, MovementType::IN, quantity, products_[p].stock + quantity, products_[p].sell,
                         "Réapprovisionnement");
                    break;
                }
                case Event::Correction: {
                    // Removes 1 or 2 pieces but never goes below zero. The quantity recorded is
                    // what was actually removed, so a correction on an empty product records 0.
                    const double after = std::max(0.0, products_[p].stock - static_cast<double>(1 + pick(2)));
                    move(p, event.at, MovementType::ADJUST, std::abs(products_[p].stock - after), after,
                         products_[p].sell, "Correction inventaire");
                    break;
                }
                case Event::Sale: {
                    // With nothing in stock the sale is dropped and no id is used, so sale ids
                    // stay contiguous.
                    if (inStock.empty()) break;
                    const std::int64_t id = ++saleId;
                    const int lines = chance(50) ? 2 : 1;
                    double total = 0, profit = 0;
                    std::vector<std::int64_t> sold;
                    for (int l = 0; l < lines && !inStock.empty(); ++l) {
                        const std::int64_t product = inStock[pick(inStock.size())];
                        // A product drawn twice is skipped, not drawn again, so a two-line sale
                        // can end with one line.
                        if (std::find(sold.begin(), sold.end(), product) != sold.end()) continue;
                        sold.push_back(product);
                        const ProductState& state = products_[product];
                        // Sells 1 or 2 pieces, capped at the stock held.
                        const double quantity = std::min(state.stock, static_cast<double>(1 + pick(2)));
                        items.row(id, product, quantity, state.sell, state.buy, (state.sell - state.buy) * quantity);
                        ++figures_.saleItems;
                        total += state.sell * quantity;
                        profit += (state.sell - state.buy) * quantity;
                        // The stock after the sale is computed from the old value before move
                        // updates it through the same reference.
                        move(product, event.at, MovementType::OUT, quantity, state.stock - quantity, std::nullopt,
                             "Vente #" + std::to_string(id));
                    }
                    writeSale(sales, ledger, credits, id, event.at, total, profit,
                              figures_.credits < creditSaleLimit && chance(15));
                    break;
                }
            }
        }
        // The products hold what their movements left them.
        Statement stock(tx_.db().handle(), "UPDATE products SET currentStock = ? WHERE id = ?");
        for (std::size_t p = 1; p < products_.size(); ++p) {
            stock.bind(1, products_[p].stock).bind(2, static_cast<std::int64_t>(p)).run();
            stock.reset();
        }
        Statement balance(tx_.db().handle(), "UPDATE contacts SET balance = ? WHERE id = ?");
        for (std::size_t c = 1; c < balances_.size(); ++c) {
            // Only contacts with debts are updated. Suppliers hold no debts yet at this point, so
            // their balances are written in makeSupplierDebts.
            if (balances_[c] == 0) continue;
            balance.bind(1, balances_[c]).bind(2, static_cast<std::int64_t>(c)).run();
            balance.reset();
        }
        // saleId counts only the sales that were written.
        figures_.sales = saleId;
    }

    void writeSale(Inserter& sales, Inserter& ledger, Inserter& credits, std::int64_t id, Instant at, double total,
                   double profit, bool onCredit) {
        const std::int64_t shift = shiftOf(at);
        // A credit sale always has a registered customer. It is marked cash with isCredit set to 1
        // and its due date as payment date, and it writes a debt instead of a ledger entry.
        if (onCredit) {
            const std::int64_t customer = customers_[pick(customers_.size())];
            const Instant due{at.ms + 30 * DAY_MS};
            sales.row(at, customer, nullptr, nullptr, total, profit, PaymentMethod::CASH, nullptr, due, 1, shift);
            writeDebt(credits, customer, CreditType::CUSTOMER_CREDIT, total, at, due,
                      "Vente à dette #" + std::to_string(id));
            return;
        }
        const bool mobile = chance(30);
        // Draws 0–3 give a registered customer, 4–6 a walk-in name with a fixed phone, and 7–9
        // neither: 40%, 30% and 30%.
        const int customerKind = static_cast<int>(pick(10));  // registered, walk-in, or nobody
        const std::optional<std::int64_t> customer =
            customerKind < 4 ? std::optional(customers_[pick(customers_.size())]) : std::nullopt;
        const std::optional<std::string> walkIn =
            customerKind >= 4 && customerKind < 7 ? std::optional(personName()) : std::nullopt;
        sales.row(at, customer, walkIn, walkIn ? std::optional<std::string>("032 11 222 33") : std::nullopt, total,
                  profit, mobile ? PaymentMethod::MOBILE_MONEY : PaymentMethod::CASH,
                  mobile ? std::optional("MP" + std::to_string(240'000'000 + id * 37)) : std::nullopt, nullptr, 0,
                  shift);
        // Each paid sale is one income entry that points back at the sale by id, and it counts
        // toward size_.ledgerEntries.
        ledger.row(at, TransactionType::INCOME, total, "VENTE", "Vente #" + std::to_string(id), shift, id, "SALE");
        ++figures_.ledgerEntries;
    }

    // A debt as it stands today: old ones paid, recent ones pending or partly paid.
    void writeDebt(Inserter& credits, std::int64_t contact, std::string_view type, double amount, Instant at,
                   Instant due, const std::string& description) {
        // Old means more than 60 days before end_; such a debt is fully paid. A recent one is
        // partly paid in 30% of cases and otherwise pending.
        const bool old = end_.ms - at.ms > 60 * DAY_MS;
        const bool partial = !old && chance(30);
        // A partial debt of 1,000,000 has 400,000 paid. It stores amount 600,000, originalAmount
        // 1,000,000, remainingAmount 600,000, and one payment dated 20 days after the debt. A
        // pending debt keeps amount equal to the original, with remainingAmount and history NULL.
        const double paid = old ? amount : partial ? std::round(amount * 0.4) : 0;
        const double remaining = amount - paid;
        std::string history = "[]";
        if (paid > 0) {
            char entry[160];
            std::snprintf(entry, sizeof entry, "[{\"amount\":%.0f,\"paymentDate\":%lld}]", paid,
                          static_cast<long long>(at.ms + 20 * DAY_MS));
            history = entry;
        }
        credits.row(contact, type, paid > 0 ? remaining : amount, amount,
                    paid > 0 ? std::optional(remaining) : std::nullopt, at, due,
                    old ? CreditStatus::PAID : partial ? CreditStatus::PARTIAL : CreditStatus::PENDING, description,
                    paid > 0 ? std::optional(history) : std::nullopt);
        // A customer's unpaid credit adds to their balance and a supplier's subtracts, so money
        // owed to the shop is positive.
        balances_[contact] += type == CreditType::CUSTOMER_CREDIT ? remaining : -remaining;
        ++figures_.credits;
    }

    void makeManualLedger() {
        Inserter ledger(tx_, FinancialTransaction::TABLE,
                        {"date", "type", "amount", "category", "description", "shiftId"});
        // Continues from the sales' income entries up to size_.ledgerEntries; if the sales already
        // reached it, nothing is added.
        while (figures_.ledgerEntries < size_.ledgerEntries) {
            const Instant at = duringDay(pick(HISTORY_DAYS + 1));
            // 80% are expenses in a random category and 20% are the manager's contributions.
            // Amounts run from 5,000 to 1,000,000 in steps of 5,000.
            const bool expense = chance(80);
            const std::string category = expense ? EXPENSES[pick(EXPENSES.size())] : "APPORT";
            ledger.row(at, expense ? TransactionType::EXPENSE : TransactionType::INCOME,
                       static_cast<double>(5'000 * (1 + pick(200))), category,
                       expense ? "Paiement " + category + " " + formatShortDate(at) : std::string("Apport du gérant"),
                       shiftOf(at));
            ++figures_.ledgerEntries;
        }
    }

    void makeSupplierDebts() {
        // With fewer than five contacts there is no supplier, so no supplier debts are made and
        // the debt count can stay below size_.credits.
        if (suppliers_.empty()) return;
        Inserter credits(tx_, Credit::TABLE,
                         {"contactId", "type", "amount", "originalAmount", "remainingAmount", "date", "dueDate",
                          "status", "description", "paymentHistory"});
        while (figures_.credits < size_.credits) {
            const Instant at = duringDay(pick(HISTORY_DAYS + 1));
            writeDebt(credits, suppliers_[pick(suppliers_.size())], CreditType::SUPPLIER_CREDIT,
                      static_cast<double>(100'000 * (1 + pick(100))), at, Instant{at.ms + 45 * DAY_MS},
                      "Facture fournisseur " + std::to_string(figures_.credits + 1));
        }
        // Every supplier's balance is written, those left at 0 included.
        Statement balance(tx_.db().handle(), "UPDATE contacts SET balance = ? WHERE id = ?");
        for (const auto supplier : suppliers_) {
            balance.bind(1, balances_[supplier]).bind(2, supplier).run();
            balance.reset();
        }
    }

    void makeSmallTables() {
        Inserter config(tx_, Config::TABLE,
                        {"shopName", "shopAddress", "shopPhone", "shopNIF", "shopSTAT", "tvaPercentage", "currency",
                         "logo"});
        config.row("ZUZORIZ KORALIS", "Analakely, Antananarivo 101", "034 00 000 00", "4001234567",
                   "47411 11 2020 0 00123", 20.0, "Ar", "");
        Inserter staff(tx_, Personnel::TABLE, {"firstName", "lastName", "poste", "phone", "address", "createdAt"});
        // Eight staff members take the first eight first names and last names; the first one is
        // the manager.
        for (int s = 0; s < 8; ++s) {
            staff.row(FIRST_NAMES[s], LAST_NAMES[s], s == 0 ? "Gérant" : "Vendeur", "033 12 345 6" + std::to_string(s),
                      "Antananarivo", start_);
        }
        Inserter counts(tx_, ManualInventory::TABLE,
                        {"date", "productName", "category", "theoreticalQty", "physicalQty", "difference"});
        for (int c = 0; c < size_.manualCounts; ++c) {
            const double expected = static_cast<double>(pick(10));
            // The counted figure is the expected one or one less, so each difference is 0 or −1.
            const double counted = expected - static_cast<double>(pick(2));
            counts.row(Instant{start_.ms + pick(HISTORY_DAYS) * DAY_MS}, std::string(MODELS[c % MODELS.size()].name),
                       std::string(MODELS[c % MODELS.size()].category), expected, counted, counted - expected);
        }
        Inserter sheets(tx_, ProductProfile::TABLE,
                        {"productName", "category", "brand", "model", "priceText", "imageSizeBytes", "characteristics",
                         "createdAt", "updatedAt"});
        // A sheet per model at first, then one per variant the shop advertises, spread over the years.
        for (int n = 0; n < size_.sheets; ++n) {
            const Model& model = MODELS[static_cast<std::size_t>(n) % MODELS.size()];
            // The first MODELS.size() sheets carry the plain model names. Later ones add a random
            // storage and colour, whatever the model.
            const std::string name = n < static_cast<int>(MODELS.size())
                                         ? std::string(model.name)
                                         : std::string(model.name) + " " + STORAGES[pick(STORAGES.size())] + " " +
                                               COLOURS[pick(COLOURS.size())];
            const Instant at{start_.ms + pick(HISTORY_DAYS) * DAY_MS};
            // priceText is the base buy price plus 20%, and no image size is recorded.
            sheets.row(name, std::string(model.category), std::string(model.brand), std::string(model.name),
                       std::to_string(static_cast<long long>(model.buyPrice * 1.2)) + " Ar", 0.0,
                       R"([{"label":"Garantie","value":"12 mois"}])", at, at);
        }
    }

    WriteTx& tx_;
    const ShopSize& size_;
    std::mt19937_64 random_;
    // end_ is the first instant of the last history day, and start_ lies HISTORY_DAYS days before
    // it.
    Instant end_;
    Instant start_;
    ShopFigures figures_;
    std::vector<ProductState> products_;
    std::vector<std::int64_t> customers_;
    std::vector<std::int64_t> suppliers_;
    // Each contact's remaining debts, summed and indexed by contact id.
    std::vector<double> balances_;
};

}  // namespace

ShopFigures fillShop(Store& store, const ShopSize& size, std::uint32_t seed, std::optional<Instant> endDay) {
    // Without endDay, the end is the start of today in UTC: the current milliseconds floored to a
    // whole day.
    const Instant end = endDay.value_or(Instant{nowInstant().ms / DAY_MS * DAY_MS});
    return store.transact([&](WriteTx& tx) {
        // The search tables are built once at the end, as a restore builds them, not row by row.
        dropSearchTables(tx.db());
        const ShopFigures figures = ShopMaker(tx, size, seed, end).make();
        createSearchTables(tx.db());
        return figures;
    });
}

std::string describe(const ShopSize& size, const ShopFigures& f) {
    // A description longer than 255 characters is cut off.
    char line[256];
    std::snprintf(line, sizeof line,
                  "%s shop: %lld products, %lld movements, %lld sales (%lld lines), %lld ledger entries, "
                  "%lld contacts, %lld debts, %lld cash sessions",
                  size.name, static_cast<long long>(f.products), static_cast<long long>(f.movements),
                  static_cast<long long>(f.sales), static_cast<long long>(f.saleItems),
                  static_cast<long long>(f.ledgerEntries), static_cast<long long>(f.contacts),
                  static_cast<long long>(f.credits), static_cast<long long>(f.shifts));
    return line;
}

}  // namespace koralis::bench
