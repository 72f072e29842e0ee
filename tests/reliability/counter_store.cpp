/*
 * Picks a counter store by its exact, case-sensitive name and hands the caller sole ownership of
 * it; another name gives null.
 */
#include "tests/reliability/counter_store.h"

#include "tests/reliability/store_adapters.h"

namespace zorvtest {

std::unique_ptr<CounterStore> MakeCounterStore(std::string_view name) {
    if (name == "registry")
        return MakeRegistryCounters();
    if (name == "ini")
        return MakeIniCounters();
    if (name == "card")
        return MakeCardCounters();
    return nullptr;
}

} // namespace zorvtest
