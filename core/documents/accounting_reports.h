#pragma once
// The two reports of the accounting and dashboard screens: the operations journal (exactly the
// entries and figures the journal shows) and the list of products in low stock.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/documents/document_file.h"
#include "core/money/ledger_journal.h"
#include "core/store/records.h"

namespace koralis {

class Store;

std::vector<std::uint8_t> renderJournal(const std::vector<JournalLine>& lines, const JournalFigures& figures,
                                        JournalPeriod period, std::string_view search);
std::vector<std::uint8_t> renderLowStockList(const std::vector<Product>& products, Instant now);

// "journal-comptable-{today's UTC day}.pdf". Refused (UserError) when the journal shows no entry.
DocumentFile journalDocument(Store& store, const JournalFilter& filter);

// "stocks-bas-koralis.pdf". Refused (UserError) when no product is in low stock.
DocumentFile lowStockDocument(Store& store);

}  // namespace koralis
