#pragma once
#include "core/store/database.h"

namespace koralis {

// Brings an open file to SCHEMA_VERSION: creates a new one, or runs the upgrade step of every
// version above the stored one inside one transaction. Refuses, with a French UserError and
// without touching it, a file of another application, older than version 5 or newer than ours.
void bringSchemaUpToDate(Database& db);

}  // namespace koralis
