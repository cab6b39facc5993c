#pragma once
// An Application over a fresh data folder, removed afterwards, and the tables each command
// announced as changed.
#include "core/api/tests/app_test.h"

namespace koralis::testing {

using MoneyTest = AppTest;

}  // namespace koralis::testing
