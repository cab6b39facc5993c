#include "core/sales/sale_validation.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/api/errors.h"
#include "core/common/limits.h"
#include "core/common/text.h"
#include "core/money/shifts.h"
#include "core/sales/sale_lines.h"
#include "core/sales/sale_undo.h"
#include "core/store/record_json.h"

namespace koralis {
namespace {

constexpr const char* SALE_LEDGER_CATEGORY = "VENTE";

// A cart line with the prices it is recorded at.
struct PricedLine {
    const CartLine* cart;
    double price = 0;
    double cost = 0;
};

void checkRequest(const SaleRequest& request) {
    if (request.lines.empty()) throw ArgumentError("validate_sale: the cart holds no line");
    for (const auto& line : request.lines) {
        if (!std::isfinite(line.quantity) || line.quantity <= 0) {
            throw ArgumentError("validate_sale: a line's quantity must be a positive number");
        }
        checkWithinLimit(line.quantity, QUANTITY_LIMIT, "La quantité d'une ligne");
    }
    if (request.paymentMethod != PaymentMethod::CASH && request.paymentMethod != PaymentMethod::MOBILE_MONEY) {
        throw ArgumentError("validate_sale: paymentMethod must be \"ESPECE\" or \"MOBILE_MONEY\", not \"" +
                            request.paymentMethod + "\"");
    }
    if (request.isCredit && !request.customerId && trimText(request.walkIn.name).empty()) {
        throw UserError("Veuillez saisir au moins le nom du client de passage pour activer le dette client.");
    }
}

// The sale's customer: the one chosen, or a walk-in customer buying on credit, who becomes a
// customer contact so that the debt has someone to belong to.
std::optional<std::int64_t> saleCustomer(WriteTx& tx, const SaleRequest& request) {
    if (request.customerId || !request.isCredit) return request.customerId;
    Contact contact;
    contact.name = trimText(request.walkIn.name);
    contact.type = std::string(ContactType::CUSTOMER);
    contact.phone = presentText(request.walkIn.phone);
    contact.address = presentText(request.walkIn.address);
    contact.balance = 0;
    return tx.insert(contact);
}

// The prices each line is sold at, read now: a kept line of a modified sale at that line's own
// prices, any other line at the product's.
std::vector<PricedLine> priceLines(WriteTx& tx, const SaleRequest& request, const std::vector<RecordedLine>& kept) {
    std::vector<PricedLine> priced;
    for (const auto& line : request.lines) {
        const auto product = tx.store().get<Product>(line.productId);
        if (line.saleItemId) {
            const auto old = std::find_if(kept.begin(), kept.end(), [&](const RecordedLine& recorded) {
                return recorded.id == *line.saleItemId && recorded.productId == line.productId;
            });
            if (old == kept.end()) {
                throw ArgumentError("validate_sale: line " + std::to_string(*line.saleItemId) +
                                    " is not a line of this product in the modified sale");
            }
            priced.push_back({&line, linePrice(*old, product), lineCost(*old, product)});
        } else {
            if (!product) {
                throw UserError("Le produit n° " + std::to_string(line.productId) +
                                " n'existe plus. Retirez-le de la facture.");
            }
            priced.push_back({&line, product->sellPrice, product->buyPrice});
        }
    }
    return priced;
}

// Lowers the product's stock by the line's quantity with an "OUT" movement; a product deleted
// since changes no stock.
void takeFromStock(WriteTx& tx, const CartLine& line, const std::string& comment, Instant at) {
    const auto product = tx.store().get<Product>(line.productId);
    if (!product) return;
    const double before = product->currentStock;
    // Read again for each line: a second line of the same product meets the stock the first left.
    if (before < line.quantity) {
        throw UserError("Stock insuffisant pour " + product->name + ". Stock disponible: " + plainNumberText(before));
    }
    moveStock(tx, *product, before - line.quantity, line.quantity, MovementType::OUT, product->buyPrice, comment, at);
}

// The money side, dated `at` even for a modified sale that keeps its own older date.
void recordMoney(WriteTx& tx, const Sale& sale, const std::optional<Instant>& dueDate, const std::string& description,
                 Instant at) {
    const std::int64_t saleId = *sale.id;
    if (!sale.isCredit) {
        FinancialTransaction income;
        income.date = at;
        income.type = std::string(TransactionType::INCOME);
        income.amount = sale.totalAmount;
        income.category = SALE_LEDGER_CATEGORY;
        income.description = description;
        income.referenceId = saleId;
        income.referenceType = std::string(ReferenceType::SALE);
        income.shiftId = sale.shiftId;
        tx.insert(income);
        return;
    }
    // A customer deleted meanwhile has no balance to raise and no debt to hold.
    const auto customer = sale.customerId ? tx.store().get<Contact>(*sale.customerId) : std::nullopt;
    if (!customer) return;
    const double balance = customer->balance + sale.totalAmount;
    checkWithinLimit(balance, AMOUNT_LIMIT, "Le solde du client");
    tx.update(Contact::TABLE, *customer->id, {{"balance", numberJson(balance)}});
    Credit debt;
    debt.contactId = *customer->id;
    debt.type = std::string(CreditType::CUSTOMER_CREDIT);
    debt.amount = sale.totalAmount;
    debt.originalAmount = sale.totalAmount;
    debt.date = at;
    debt.dueDate = dueDate;
    debt.status = std::string(CreditStatus::PENDING);
    debt.description = saleDebtDescription(saleId);
    tx.insert(debt);
}

}  // namespace

std::int64_t validateSale(Store& store, const SaleRequest& request, Instant now) {
    checkRequest(request);
    return store.transact([&](WriteTx& tx) {
        const auto shift = openShift(tx.store());
        if (!shift) throw UserError("Veuillez d'abord ouvrir une recette.");

        Sale sale;
        sale.date = now;
        sale.customerId = saleCustomer(tx, request);
        std::vector<RecordedLine> kept;
        if (request.modifiedSaleId) {
            const std::int64_t id = *request.modifiedSaleId;
            const auto old = tx.store().get(Sale::TABLE, id);
            if (!old) throw UserError("Vente introuvable pour modification.");
            const Sale oldSale = fromJson<Sale>(*old);
            kept = recordedLines(tx.store(), id);
            returnSaleLines(tx, id, "Modification vente #" + std::to_string(id) + " — retour ancienne ligne", now);
            undoSaleMoney(tx, oldSale);
            sale.id = id;
            // The sale keeps its date (and so its place in the history) and its invoice number.
            if (old->contains("date")) sale.date = oldSale.date;
            sale.isSpecialCustomerProfit = oldSale.isSpecialCustomerProfit;
        }

        const auto lines = priceLines(tx, request, kept);
        for (const auto& line : lines) {
            sale.totalAmount += line.price * line.cart->quantity;
            sale.totalProfit += (line.price - line.cost) * line.cart->quantity;
            // Checked as it grows, so that no sum along the way leaves the figures a double keeps exactly.
            checkWithinLimit(line.price * line.cart->quantity, AMOUNT_LIMIT, "Le montant d'une ligne");
            checkWithinLimit(line.cost * line.cart->quantity, AMOUNT_LIMIT, "Le coût d'une ligne");
            checkWithinLimit(sale.totalAmount, AMOUNT_LIMIT, "Le total de la vente");
        }
        if (!sale.customerId) {
            sale.walkInCustomerName = presentText(request.walkIn.name);
            sale.walkInCustomerPhone = presentText(request.walkIn.phone);
            sale.walkInCustomerAddress = presentText(request.walkIn.address);
        }
        // A sale on credit is stored as cash: the debt says how it is paid.
        sale.paymentMethod = request.isCredit ? std::string(PaymentMethod::CASH) : request.paymentMethod;
        if (sale.paymentMethod == PaymentMethod::MOBILE_MONEY) sale.paymentRef = request.paymentRef;
        if (request.isCredit) sale.paymentDate = request.dueDate;
        sale.isCredit = request.isCredit;
        sale.shiftId = *shift->id;
        if (sale.id) tx.put(sale);
        else sale.id = tx.insert(sale);

        const std::string description =
            (request.modifiedSaleId ? "Vente modifiée #" : "Vente #") + std::to_string(*sale.id);
        for (const auto& line : lines) {
            SaleItem item;
            item.saleId = *sale.id;
            item.productId = line.cart->productId;
            item.quantity = line.cart->quantity;
            item.priceAtSale = line.price;
            item.costAtSale = line.cost;
            item.profitAtSale = (line.price - line.cost) * line.cart->quantity;
            tx.insert(item);
            takeFromStock(tx, *line.cart, description, now);
        }
        recordMoney(tx, sale, request.isCredit ? request.dueDate : std::nullopt, description, now);
        return *sale.id;
    });
}

}  // namespace koralis
