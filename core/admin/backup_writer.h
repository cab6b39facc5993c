#pragma once
// Writing the whole shop as a backup document.
//
// The document is written table by table straight from the store's rows into a sink, in pieces
// of about a megabyte, so that a shop of several hundred megabytes is never held in memory. It
// reads the twelve tables inside one transaction: the file is one moment of the shop.
#include "core/admin/backup_format.h"
#include "core/common/dates.h"
#include "core/store/store.h"

namespace koralis {

TableCounts writeBackup(Store& store, ByteSink& out, BackupLayout layout, Instant exportedAt);

}  // namespace koralis
