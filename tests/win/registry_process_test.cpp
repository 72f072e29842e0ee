// The registry shared by the processes of a machine.
#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/win/errors.h"
#include "platform/win/registry.h"
#include "tests/support/temp_machine.h"

using namespace win;

namespace {

// Runs body in a forked child; true when it returned true.
template <class Body> pid_t Spawn(Body body) {
    // _exit skips the destructors and exit handlers copied from the parent, so the child does not
    // tear down the parent's fixtures.
    pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body() ? 0 : 1);
    return pid;
}

// Blocks until the child ends; death by a signal counts as failure, since WIFEXITED is then false.
bool Succeeded(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

HKEY Create(const char* path) {
    HKEY key{};
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return key;
}

TEST(RegistryProcesses, TwoWritersLoseNoUpdate) {
    zorvtest::TempMachine machine;
    constexpr DWORD kWrites = 300;
    pid_t writers[2];
    // Both writers are started before either is awaited, so their writes can overlap. Their names
    // differ (0_0 to 0_299 and 1_0 to 1_299), so 600 values must remain; a writer that saved a
    // stale copy over the other's change would leave fewer.
    for (int w = 0; w < 2; ++w)
        writers[w] = Spawn([w] {
            HKEY key = Create("Shared");
            for (DWORD i = 0; i < kWrites; ++i) {
                std::string name = std::to_string(w) + "_" + std::to_string(i);
                if (RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i),
                                   sizeof i))
                    return false;
            }
            return true;
        });
    for (pid_t writer : writers)
        EXPECT_TRUE(Succeeded(writer));

    HKEY key = Create("Shared");
    DWORD values = 0;
    ASSERT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(values, 2 * kWrites);
    for (int w = 0; w < 2; ++w)
        for (DWORD i = 0; i < kWrites; ++i) {
            std::string name = std::to_string(w) + "_" + std::to_string(i);
            // Starts as a value that no i can have, so data left unfilled shows up.
            DWORD data = ~0u, size = sizeof data;
            ASSERT_EQ(
                RegQueryValueExA(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&data), &size),
                ERROR_SUCCESS)
                << name;
            EXPECT_EQ(data, i) << name;
        }
    RegCloseKey(key);
}

TEST(RegistryProcesses, ChangesOfAnotherProcessShowAtTheNextCall) {
    zorvtest::TempMachine machine;
    HKEY doomed = Create("Doomed");
    HKEY other = Create("Other");
    // The parent's handles are open before the fork, and waiting here makes the child's changes
    // complete before those handles are used again.
    ASSERT_TRUE(Succeeded(Spawn([] {
        const BYTE one[] = {'1', 0};
        return RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Doomed") == ERROR_SUCCESS &&
               RegSetValueExA(Create("Other"), "v", 0, REG_SZ, one, 2) == ERROR_SUCCESS;
    })));
    // The handle is still open though its key is gone, so the write must report the deletion.
    EXPECT_EQ(RegSetValueExA(doomed, "v", 0, REG_BINARY, nullptr, 0), ERROR_KEY_DELETED);
    char data[4] = {};
    DWORD size = sizeof data;
    EXPECT_EQ(RegQueryValueExA(other, "v", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(data, "1");
    RegCloseKey(doomed);
    RegCloseKey(other);
}

} // namespace
