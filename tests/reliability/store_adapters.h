// The counter stores, one file each.
#pragma once

#include <memory>

#include "tests/reliability/counter_store.h"

namespace zorvtest {

std::unique_ptr<CounterStore> MakeRegistryCounters();
std::unique_ptr<CounterStore> MakeIniCounters();
std::unique_ptr<CounterStore> MakeCardCounters();

} // namespace zorvtest
