// Every program entry on a machine folder with one damaged file: it does not crash, it names the file
// and says what to do when the file matters to it, it never writes over a store it could not read, and
// it mends the per-run files it owns outright.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <unistd.h>

#include "platform/win/machine.h"
#include "tests/reliability/machine_damage.h"
#include "tests/reliability/program_outcome.h"
#include "tests/support/running_program.h"
#include "tests/support/temp_machine.h"
#include "virtualcard/state_store.h"

namespace {

namespace fs = std::filesystem;

// The bytes that tell a sound per-run file: its magic number (what follows changes with use).
constexpr std::size_t kHeaderBytes = 8;

fs::path SystemHive(const fs::path& root) {
    return win::RegistryDir(root) / "system.reg";
}
fs::path SystemIni(const fs::path& root) {
    return win::DriveCDir(root) / "WINDOWS" / "system.ini";
}
fs::path Arena(const fs::path& root) {
    return win::RunDir(root) / "wow16.arena";
}
fs::path CardPage(const fs::path& root) {
    return win::RunDir(root) / "zorv7.card";
}
fs::path RunFolder(const fs::path& root) {
    return win::RunDir(root);
}

void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}
void Junk(const fs::path& file) {
    Write(file, zorvtest::BinaryJunk(600));
}
void CutInHalf(const fs::path& file) {
    fs::resize_file(file, fs::file_size(file) / 2);
}
void CutAfterFirstSection(const fs::path& file) {
    fs::resize_file(file, 30);
}
void WrongHeader(const fs::path& file) {
    std::string text = zorvtest::ReadBytes(file);
    Write(file, "REGEDIT5" + text.substr(text.find('\r')));
}
void AsUtf16(const fs::path& file) {
    std::string wide = "\xFF\xFE";
    for (char c : zorvtest::ReadBytes(file))
        wide += std::string{c, '\0'};
    Write(file, wide);
}
void Zeros(const fs::path& file) {
    Write(file, std::string(2000, '\0'));
}
void FileInsteadOfFolder(const fs::path& folder) {
    fs::remove_all(folder);
    Write(folder, "not a folder\n");
}
void ReadOnly(const fs::path& folder) {
    fs::permissions(folder, fs::perms(0500));
}

// What one program does: "%F" in says stands for the damaged file; an empty says means the program
// goes on as on a sound machine (nothing on stderr, no error box, every exit code 0).
struct Expect {
    const char* says = "";
    bool mends = false;
};

struct Case {
    zorvtest::MachineDamage damage;
    Expect expect[4]; // in the order of kProgramEntries: zorvctl, rundll, zorv795, zorv7ui
    bool needsPermissions = false;
};

constexpr const char* kHiveSays = "registry: %F:";
constexpr const char* kUninstallerHiveSays = "The registry is damaged (%F:";
constexpr const char* kNoDriversSays = "winmm: %F has no [drivers] section, so no wave driver is loaded";
constexpr const char* kRunSays = "%F is not a folder: the machine's per-run files";
constexpr const char* kStateSays = "the cards' state is damaged (%F: not JSON): it is left as it is";

const Case kCases[] = {
    {{"HiveOfBinaryJunk", SystemHive, Junk}, {{kHiveSays}, {}, {}, {kUninstallerHiveSays}}},
    {{"HiveCutInHalf", SystemHive, CutInHalf}, {{kHiveSays}, {}, {}, {kUninstallerHiveSays}}},
    {{"HiveWithAWrongHeader", SystemHive, WrongHeader}, {{kHiveSays}, {}, {}, {kUninstallerHiveSays}}},
    {{"IniOfBinaryJunk", SystemIni, Junk}, {{}, {}, {kNoDriversSays}, {}}},
    {{"IniCutShort", SystemIni, CutAfterFirstSection}, {{}, {}, {kNoDriversSays}, {}}},
    {{"IniInUtf16", SystemIni, AsUtf16}, {{}, {}, {}, {"Unable to write to system.ini."}}},
    {{"ArenaCutShort", Arena, Junk}, {{}, {"", true}, {"", true}, {}}},
    {{"CardPageOfJunk", CardPage, Junk}, {{"", true}, {"", true}, {"", true}, {}}},
    {{"CardStateOfZeros", virtualcard::StateFile, Zeros}, {{kStateSays}, {kStateSays}, {kStateSays}, {}}},
    {{"RunIsAFile", RunFolder, FileInsteadOfFolder}, {{}, {kRunSays}, {kRunSays}, {kRunSays}}},
    {{"RunIsReadOnly", RunFolder, ReadOnly},
     {{}, {"%F: Permission denied"}, {"%F: Permission denied"}, {"%F: Permission denied"}},
     true},
};

std::string WithFile(std::string text, const fs::path& file) {
    if (auto at = text.find("%F"); at != std::string::npos)
        text.replace(at, 2, file.string());
    return text;
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.damage.name;
}

// A per-run file made anew has the size and the magic number of a sound one.
bool Mended(const fs::path& file, const std::string& sound) {
    std::string now = zorvtest::ReadBytes(file);
    return now.size() == sound.size() && now.compare(0, kHeaderBytes, sound, 0, kHeaderBytes) == 0;
}

class DamagedMachine : public testing::TestWithParam<Case> {};

TEST_P(DamagedMachine, EveryProgramCopesAndSaysWhatIsWrong) {
    const Case& c = GetParam();
    if (c.needsPermissions && ::geteuid() == 0) {
        GTEST_SKIP() << "runs as root, for whom a read-only folder can still be written";
    }
    for (std::size_t program = 0; program < std::size(zorvtest::kProgramEntries); ++program) {
        const std::string name = zorvtest::kProgramEntries[program];
        const Expect& expect = c.expect[program];
        SCOPED_TRACE(name);
        zorvtest::TempMachine machine;
        ASSERT_EQ(zorvtest::Zorvctl({"machine", "create", "--force"}), 0);
        // rundll.exe's entry sets up the per-run files as the programs use them.
        ASSERT_EQ(zorvtest::RunToEnd({zorvtest::BuildProgram("rundll"), zorvtest::kDriverConfigCall}), 0);
        const fs::path file = c.damage.file(machine.root());
        const std::string sound = zorvtest::ReadBytes(file);
        c.damage.damage(file);
        const std::string before = zorvtest::ReadBytes(file);

        zorvtest::ProgramOutcome outcome = zorvtest::RunProgramEntry(name);

        EXPECT_FALSE(outcome.crashed);
        if (*expect.says) {
            EXPECT_TRUE(outcome.Says(WithFile(expect.says, file))) << "stderr: " << outcome.stderrText;
        } else {
            EXPECT_EQ(outcome.stderrText, "");
            for (int code : outcome.exitCodes)
                EXPECT_EQ(code, 0);
            for (const std::string& box : outcome.boxes)
                EXPECT_FALSE(box.starts_with("Error") || box.starts_with("Fehler")) << box;
        }
        if (expect.mends)
            EXPECT_TRUE(Mended(file, sound)) << "the program did not mend " << file;
        else
            EXPECT_EQ(zorvtest::ReadBytes(file), before) << "the program wrote over " << file;
        fs::permissions(file, fs::perms::owner_all, fs::perm_options::add);
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedMachine, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.damage.name); });

} // namespace
