// `zorvctl card set` writers killed at random moments: the card state file always reads whole.
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/card_machine.h"
#include "tests/support/random_kills.h"
#include "virtualcard/state_json.h"
#include "virtualcard/state_store.h"

namespace {

namespace fs = std::filesystem;

// Starts `zorvctl card set 1.state=VALUE`.
pid_t StartWriter(int value) {
    std::string setting = "1.state=" + std::to_string(value);
    pid_t child = ::fork();
    if (child == 0) {
        ::execl(ZORV_TEST_BIN_DIR "/zorvctl", "zorvctl", "card", "set", setting.c_str(), nullptr);
        ::_exit(127);
    }
    return child;
}

// The state as the file holds it, read without the store (which would set a damaged file back).
std::optional<virtualcard::CardsState> ReadStateFile(const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    return virtualcard::StateFromJson(json, error);
}

TEST(CardStateKills, KilledWritersNeverTearTheStateFile) {
    zorvtest::CardMachine machine(1);
    const fs::path file = virtualcard::StateFile(machine.root());
    const std::set<std::string> expectedFiles = {file.filename().string(), file.filename().string() + ".lock",
                                                 "." + file.filename().string() + ".tmp"};
    int value = 1;   // what the file holds
    int next = 1;    // the value of the latest writer: each writes a new one
    int written = 0; // rounds whose value reached the file
    auto failure = zorvtest::KillAtRandom(
        80, std::random_device()(), [&] { return StartWriter(++next); },
        [&](int status) {
            zorvtest::AfterKill found;
            std::string error;
            auto state = ReadStateFile(file, error);
            int wanted = next;
            if (!state) {
                found.failure = "the state file does not read whole: " + error;
                return found;
            }
            int now = state->card[0].state;
            if (now != value && now != wanted)
                found.failure = "the file holds " + std::to_string(now) + ", neither the old " +
                                std::to_string(value) + " nor the new " + std::to_string(wanted);
            else if (WIFEXITED(status) && (WEXITSTATUS(status) != 0 || now != wanted))
                found.failure = "zorvctl ended with " + std::to_string(WEXITSTATUS(status)) +
                                " and the file holds " + std::to_string(now);
            for (const auto& entry : fs::directory_iterator(file.parent_path()))
                if (!expectedFiles.contains(entry.path().filename().string()))
                    found.failure = "a stray file is left: " + entry.path().filename().string();
            found.progressed = now == wanted;
            written += found.progressed;
            value = now;
            return found;
        });
    EXPECT_FALSE(failure) << failure.value_or("");
    EXPECT_GE(written, 10) << "the writers hardly got to write before they were killed";
}

} // namespace
