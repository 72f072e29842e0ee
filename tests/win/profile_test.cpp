/*
 * Runs the private-profile (INI) calls against real files on a temporary machine. A typical test
 * puts exact bytes on the host disk, makes the calls, then compares the returned text, the last
 * error and the bytes now in the file. Reads and writes are tied together only through that file,
 * so a write is checked both by reading the value back and by looking at the raw bytes. The last
 * test has several processes write one file at once, to show that a whole read-change-write step
 * excludes the others.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/win/errors.h"
#include "platform/win/profile.h"
#include "tests/support/temp_machine.h"

using namespace win;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// The machine is a member, so each test gets its own tree and the files of one test can't reach
// another.
class Profile : public testing::Test {
protected:
    zorvtest::TempMachine machine;

    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the next call. Binary mode and the string's own length keep line ends, \x1A and zero
    // bytes as given.
    static void Put(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // A file that can't be opened gives an empty string, so existence has to be checked
    // separately.
    static std::string Get(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // "(none)" marks a missing value, which keeps it apart from one that is present but empty.
    static std::string Value(const char* section, const char* key, const char* file) {
        char buffer[256];
        GetPrivateProfileStringA(section, key, "(none)", buffer, sizeof buffer, file);
        return buffer;
    }
};

} // namespace

TEST_F(Profile, BareNamesMeanTheWindowsDirectory) {
    Put(machine.windows() / "SYSTEM.INI", "[boot]\r\n");
    // The folders must exist first: a write into a missing folder fails with ERROR_PATH_NOT_FOUND,
    // as a later test shows.
    fs::create_directories(machine.drive_c() / "zorv");
    fs::create_directories(machine.windows() / "inf");
    struct Case {
        const char* name;
        fs::path host;
    };
    // The cases share one tree and run in order. The first three name the same file, so each
    // replaces k from the one before.
    for (const Case& c : {
             Case{"system.ini", machine.windows() / "SYSTEM.INI"},
             Case{"C:\\WINDOWS\\system.ini", machine.windows() / "SYSTEM.INI"},
             Case{"c:/windows/System.Ini", machine.windows() / "SYSTEM.INI"},
             Case{"control.ini", machine.windows() / "control.ini"},
             Case{"C:\\zorv\\x.ini", machine.drive_c() / "zorv" / "x.ini"},
             Case{"inf\\y.ini", machine.windows() / "inf" / "y.ini"},
         }) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WritePrivateProfileStringA("s", "k", c.name, c.name));
        EXPECT_NE(Get(c.host).find("k="s + c.name + "\r\n"), std::string::npos);
        // Written as s and k but read as S and K, so the look-up has to ignore case.
        EXPECT_EQ(Value("S", "K", c.name), c.name);
    }
    // One [s] section with the third case's value shows that the earlier values were replaced, not
    // added to. The old [boot] bytes stay in front, with a blank line before the new section.
    EXPECT_EQ(Get(machine.windows() / "SYSTEM.INI"), "[boot]\r\n\r\n[s]\r\nk=c:/windows/System.Ini\r\n");
    // On a host that tells case apart, a second file would appear here if the existing spelling
    // were not found and reused.
    EXPECT_FALSE(fs::exists(machine.windows() / "system.ini"));
}

TEST_F(Profile, ReadsValuesDefaultsAndCutsToTheBuffer) {
    Put(machine.windows() / "system.ini", "[Drivers]\r\nwave=zorv7.drv\r\nu=a\xC3\xBC\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        DWORD size;
        const char* expected;
        DWORD error;
    };
    // One byte of the size goes to the final zero: size 5 leaves "zorv". For u, size 3 leaves two
    // bytes, which would split the two-byte character after the a, so only "a" comes back. A
    // default loses its trailing blanks, a null default reads as empty, and both still report
    // ERROR_FILE_NOT_FOUND.
    for (const Case& c : {
             Case{"drivers", "WAVE", "x", 256, "zorv7.drv", ERROR_SUCCESS},
             Case{"drivers", "wave", "x", 5, "zorv", ERROR_MORE_DATA},
             Case{"drivers", "wave", "x", 1, "", ERROR_MORE_DATA},
             Case{"drivers", "u", "x", 3, "a", ERROR_MORE_DATA},
             Case{"drivers", "midi", "dflt \t ", 256, "dflt", ERROR_FILE_NOT_FOUND},
             Case{"drivers", "midi", nullptr, 256, "", ERROR_FILE_NOT_FOUND},
             Case{"boot", "wave", "d", 256, "d", ERROR_FILE_NOT_FOUND},
         }) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + "/" + std::to_string(c.size));
        char buffer[256];
        // Clears the error of the case before, so that what is checked below comes from this call.
        SetLastError(ERROR_SUCCESS);
        DWORD n = GetPrivateProfileStringA(c.section, c.key, c.def, buffer, c.size, "system.ini");
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(n, std::strlen(c.expected));
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST_F(Profile, ListsSectionsAndKeysWithTheirTruncation) {
    Put(machine.windows() / "control.ini", "[one]\r\na=1\r\nbb=2\r\n[two]\r\n");
    struct Case {
        const char* section; // nullptr: the section names
        DWORD size;
        std::string expected; // including the final zeros
        DWORD result;
    };
    // The names with their zeros take 4 + 4 bytes and the list's own zero makes 9, so size 9 just
    // fits. Size 8 keeps 8 - 2 = 6 bytes, "one\0tw", and ends in two zeros. The result leaves out
    // the closing zero, or both of them after a cut. A missing section gives an empty list, not
    // the default "d".
    for (const Case& c : {
             Case{nullptr, 256, "one\0two\0\0"s, 8},
             Case{nullptr, 9, "one\0two\0\0"s, 8},
             Case{nullptr, 8, "one\0tw\0\0"s, 6},
             Case{nullptr, 2, "\0\0"s, 0},
             Case{nullptr, 1, "\0"s, 0},
             Case{"ONE", 256, "a\0bb\0\0"s, 5},
             Case{"one", 5, "a\0b\0\0"s, 3},
             Case{"missing", 256, "\0"s, 0},
         }) {
        SCOPED_TRACE(std::string(c.section ? c.section : "(sections)") + "/" + std::to_string(c.size));
        char buffer[256];
        // The filler proves that the zeros were written by the call and weren't there before.
        std::memset(buffer, 'X', sizeof buffer);
        EXPECT_EQ(GetPrivateProfileStringA(c.section, nullptr, "d", buffer, c.size, "control.ini"), c.result);
        EXPECT_EQ(std::string(buffer, c.expected.size()), c.expected);
        // A null section must list the same names, with the same cuts, as the function made for
        // it.
        if (!c.section) {
            std::memset(buffer, 'X', sizeof buffer);
            EXPECT_EQ(GetPrivateProfileSectionNamesA(buffer, c.size, "control.ini"), c.result);
            EXPECT_EQ(std::string(buffer, c.expected.size()), c.expected);
        }
    }
}

TEST_F(Profile, ReadsIntegers) {
    Put(machine.windows() / "win.ini",
        "[n]\r\nplain=42\r\nblanks= 7 \r\ntail=12abc\r\nneg=-5\r\nword=abc\r\nempty=\r\nbig=4294967297\r\n");
    struct Case {
        const char* key;
        UINT expected;
    };
    // Digits are read up to the first other character, so 12abc gives 12. A negative number or a
    // word gives 0, while an empty or missing value gives the default 99. 4294967297 is 2^32 + 1
    // and wraps to 1.
    for (const Case& c : {Case{"plain", 42}, Case{"blanks", 7}, Case{"tail", 12}, Case{"neg", 0},
                          Case{"word", 0}, Case{"empty", 99}, Case{"missing", 99}, Case{"big", 1}}) {
        // A null file name reads win.ini, the file put in place above.
        EXPECT_EQ(GetPrivateProfileIntA("N", c.key, 99, nullptr), c.expected) << c.key;
    }
}

TEST_F(Profile, MissingFileReadsEmptyAndIsCreatedOnlyByASet) {
    const fs::path host = machine.windows() / "new.ini";
    EXPECT_EQ(Value("s", "k", "new.ini"), "(none)");
    char buffer[8] = "XXXXXXX";
    EXPECT_EQ(GetPrivateProfileSectionNamesA(buffer, sizeof buffer, "new.ini"), 0u);
    EXPECT_EQ(buffer[0], '\0');
    // Erasing what isn't there counts as success and must not leave an empty file behind.
    EXPECT_TRUE(WritePrivateProfileStringA("s", nullptr, nullptr, "new.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("s", "k", nullptr, "new.ini"));
    EXPECT_FALSE(fs::exists(host));
    EXPECT_TRUE(WritePrivateProfileStringA("s", "k", "v", "new.ini"));
    EXPECT_EQ(Get(host), "[s]\r\nk=v\r\n");
}

TEST_F(Profile, WritesKeepUntouchedBytesAndTheFileMode) {
    const fs::path host = machine.windows() / "system.ini";
    // Mixes LF and CRLF and goes on after \x1A, so a rewrite that normalised line ends or stopped
    // at that byte would show up below.
    Put(host, "; setup\n[Zorv7]\nx=1\n[drivers]\r\nwave=zorv7.drv   ; kept\r\n[Zorv7 II]\nz=1\x1A\x00old"s);
    fs::permissions(host, fs::perms(0640));
    // Removes [Zorv7] with its key but not [Zorv7 II], so a section name has to match in full and
    // not just at its start.
    ASSERT_TRUE(WritePrivateProfileStringA("ZORV7", nullptr, nullptr, "system.ini"));
    ASSERT_TRUE(WritePrivateProfileStringA("drivers", "midi", "m.drv", "system.ini"));
    // The erased line ends just before \x1A; that byte and what follows it stay.
    ASSERT_TRUE(WritePrivateProfileStringA("zorv7 ii", "Z", nullptr, "system.ini"));
    EXPECT_EQ(Get(host),
              "; setup\n[drivers]\r\nwave=zorv7.drv   ; kept\r\nmidi=m.drv\r\n[Zorv7 II]\n\x1A\x00old"s);
    // A new file renamed into place brings its own mode, so the old one has to be carried over.
    EXPECT_EQ(fs::status(host).permissions(), fs::perms(0640));
}

TEST_F(Profile, FailedWritesReportAndLeaveTheFile) {
    const std::string utf16 = "\xFF\xFE[\0s\0]\0\r\0\n\0"s;
    struct Case {
        const char* name;
        std::function<void()> setup;
        DWORD error;
        bool eraseFails; // erasing section "s" needs a write too
    };
    const fs::path win = machine.windows();
    for (const Case& c : {
             Case{"dir.ini", [&] { fs::create_directories(win / "dir.ini" / "sub"); }, ERROR_ACCESS_DENIED,
                  false},
             Case{"ro.ini",
                  [&] {
                      Put(win / "ro.ini", "[s]\r\nk=old\r\n");
                      // The folder stays writable, so a rename could still replace this file. The
                      // refusal has to come from the mode of the file itself.
                      fs::permissions(win / "ro.ini", fs::perms(0444));
                  },
                  ERROR_ACCESS_DENIED, true},
             Case{"C:\\nowhere\\x.ini", [] {}, ERROR_PATH_NOT_FOUND, false},
             Case{"C:\\WINDOWS\\plain\\x.ini", [&] { Put(win / "plain", "file"); }, ERROR_PATH_NOT_FOUND,
                  false},
             Case{"wide.ini", [&] { Put(win / "wide.ini", utf16); }, ERROR_BAD_FORMAT, true},
         }) {
        SCOPED_TRACE(c.name);
        c.setup();
        // The cases that start with a drive, and the one that is a directory, name no regular file
        // here, so they get an empty text and skip the comparison below.
        std::string before = fs::is_regular_file(win / c.name) ? Get(win / c.name) : "";
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(WritePrivateProfileStringA("s", "k", "new", c.name));
        EXPECT_EQ(GetLastError(), c.error);
        SetLastError(ERROR_SUCCESS);
        // Where there is no profile to read, there is nothing to erase, and the call succeeds
        // without a write. The read-only file does hold [s], and the UTF-16 one can't be edited,
        // so both fail again.
        EXPECT_EQ(WritePrivateProfileStringA("s", nullptr, nullptr, c.name), c.eraseFails ? FALSE : TRUE);
        EXPECT_EQ(GetLastError(), c.eraseFails ? c.error : ERROR_SUCCESS);
        if (!before.empty()) {
            EXPECT_EQ(Get(win / c.name), before);
        }
    }
    EXPECT_EQ(Value("s", "k", "ro.ini"), "old");
}

TEST_F(Profile, RejectsWhatCannotBeWritten) {
    SetLastError(ERROR_SUCCESS);
    // Three nulls are no write at all: the result is FALSE but the last error stays as it was,
    // unlike in the cases below.
    EXPECT_FALSE(WritePrivateProfileStringA(nullptr, nullptr, nullptr, "x.ini"));
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    // A key of blanks is refused just like an empty one.
    for (auto [section, key] : {std::pair<const char*, const char*>{nullptr, "k"}, {"s", " "}, {"s", ""}}) {
        EXPECT_FALSE(WritePrivateProfileStringA(section, key, "v", "x.ini"));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    EXPECT_FALSE(fs::exists(machine.windows() / "x.ini"));
}

TEST_F(Profile, ConcurrentWritersLoseNoUpdate) {
    // 4 * 25 = 100 keys go into two sections of one file, so the writers keep changing the same
    // parts. A write based on an outdated read would drop another process's key.
    constexpr int kProcesses = 4, kKeys = 25;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child must end in _exit: returning would run the rest of the test and the fixture's
        // clean-up a second time.
        if (pid == 0) {
            bool ok = true;
            for (int k = 0; k < kKeys; ++k) {
                std::string key = "p" + std::to_string(p) + "k" + std::to_string(k);
                // The call stands left of &&, so a failed write is remembered but doesn't keep the
                // later keys from being tried.
                ok = WritePrivateProfileStringA(k % 2 ? "odd" : "even", key.c_str(), key.c_str(),
                                                "control.ini") &&
                     ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        // The children must have ended before the file is read, or keys still to be written would
        // look lost.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int p = 0; p < kProcesses; ++p)
        for (int k = 0; k < kKeys; ++k) {
            std::string key = "p" + std::to_string(p) + "k" + std::to_string(k);
            EXPECT_EQ(Value(k % 2 ? "odd" : "even", key.c_str(), "control.ini"), key);
        }
    // Temporary files were all renamed into place.
    EXPECT_EQ(std::distance(fs::directory_iterator(machine.windows()), fs::directory_iterator()),
              2); // + SYSTEM
}
