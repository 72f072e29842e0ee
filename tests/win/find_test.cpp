/*
 * Tests file searches in a prepared INF folder: which names a pattern returns and in what order,
 * which error a search without a result gives, and what the found data says. A search opens with
 * FindFirstFileA, which already yields the first entry, goes on with FindNextFileA until
 * ERROR_NO_MORE_FILES and ends with FindClose. The filter by attributes is separate from the
 * search and is tested both on made-up data and on real results.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/win/errors.h"
#include "platform/win/find.h"
#include "platform/win/process_handles.h"
#include "tests/support/temp_machine.h"

using namespace win;
namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// C:\WINDOWS\INF as a driver setup leaves it, with a few entries that searches must tell apart.
class Find : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(inf / "OTHER");
        for (const char* name : {"OEM1.INF", "oem2.inf", "Oem3.Inf", "oemsetup.txt", "other.inf",
                                 ".hidden.inf", "noext", "OTHER/a.inf"})
            std::ofstream(inf / name) << "[Version]";
        // Leaves no write bit, which the attribute test expects to see as read-only.
        fs::permissions(inf / "Oem3.Inf", fs::perms::owner_read | fs::perms::group_read);
        // A folder whose name matches oem*.inf, so that a pattern alone cannot tell it from a
        // file.
        fs::create_directory(inf / "oem5.inf");
        // The link matches oem*.inf too, but no expected list contains it: searches leave symbolic
        // links out.
        fs::create_symlink(inf / "OEM1.INF", inf / "oem9.inf");
    }

    // The names a whole search returns, in its order.
    static Names Search(const char* pattern) {
        WIN32_FIND_DATAA data;
        HANDLE search = FindFirstFileA(pattern, &data);
        // A search that could not start gives an empty list, so every expected list that has names
        // also proves that it started.
        if (search == INVALID_HANDLE_VALUE)
            return {};
        Names names{data.cFileName};
        while (FindNextFileA(search, &data))
            names.push_back(data.cFileName);
        // The loop ends on any failure; this makes sure it was the end of the entries and not an
        // error halfway.
        EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
        EXPECT_TRUE(FindClose(search));
        return names;
    }

    zorvtest::TempMachine machine;
    fs::path inf = machine.windows() / "INF";
};

TEST_F(Find, MatchesTheLastComponentWithWindowsWildcards) {
    // The vectors are compared in order, so results must come sorted without regard to case: by
    // plain byte values OEM1.INF and Oem3.Inf would both precede oem2.inf.
    const Names oemInfs{"OEM1.INF", "oem2.inf", "Oem3.Inf", "oem5.inf"};
    struct Case {
        const char* pattern;
        Names names;
    };
    // Forward slashes and a path relative to the current folder find the same files. "*." matches
    // names without an extension, here noext and OTHER, and "*" also returns names with no dot.
    // OTHER\a.inf appears only when its own folder is searched, as a search does not descend.
    for (const auto& c : std::vector<Case>{
             {"C:\\WINDOWS\\INF\\oem*.inf", oemInfs},
             {"c:/windows/inf/OEM*.INF", oemInfs},
             {"INF\\oem*.inf", oemInfs},
             {"C:\\WINDOWS\\INF\\oem?.inf", oemInfs},
             {"C:\\WINDOWS\\INF\\*.inf",
              {".hidden.inf", "OEM1.INF", "oem2.inf", "Oem3.Inf", "oem5.inf", "other.inf"}},
             {"C:\\WINDOWS\\INF\\*.", {"noext", "OTHER"}},
             {"C:\\WINDOWS\\INF\\*",
              {".hidden.inf", "noext", "OEM1.INF", "oem2.inf", "Oem3.Inf", "oem5.inf", "oemsetup.txt",
               "OTHER", "other.inf"}},
             {"C:\\WINDOWS\\INF\\other\\*.inf", {"a.inf"}},
             {"C:\\WINDOWS\\INF\\OEMSETUP.TXT", {"oemsetup.txt"}},
         })
        EXPECT_EQ(Search(c.pattern), c.names) << c.pattern;
}

TEST_F(Find, FailuresTellTheMissingFolderFromNoMatch) {
    std::string tooLong = "C:\\WINDOWS\\INF\\" + std::string(300, 'a');
    struct Case {
        const char* pattern;
        DWORD error;
    };
    // A folder part that is missing, or is a file such as noext, gives ERROR_PATH_NOT_FOUND; an
    // existing folder without a match gives ERROR_FILE_NOT_FOUND. Wildcards are allowed in the
    // last component only, so WIN* is an invalid name.
    for (auto c : std::initializer_list<Case>{
             {"C:\\WINDOWS\\NOWHERE\\*.inf", ERROR_PATH_NOT_FOUND},
             {"C:\\WINDOWS\\INF\\noext\\*", ERROR_PATH_NOT_FOUND},
             {"D:\\WINDOWS\\*.inf", ERROR_PATH_NOT_FOUND},
             {"C:\\WINDOWS\\INF\\*.xyz", ERROR_FILE_NOT_FOUND},
             {"C:\\WINDOWS\\INF\\oem9.inf", ERROR_FILE_NOT_FOUND}, // a symbolic link
             {"C:\\WINDOWS\\INF\\", ERROR_FILE_NOT_FOUND},
             {"C:\\WIN*\\INF\\*.inf", ERROR_INVALID_NAME},
             {"C:\\WINDOWS\\INF\\a|b", ERROR_INVALID_NAME},
             {tooLong.c_str(), ERROR_FILENAME_EXCED_RANGE},
         }) {
        WIN32_FIND_DATAA data;
        SetLastError(0);
        EXPECT_EQ(FindFirstFileA(c.pattern, &data), INVALID_HANDLE_VALUE) << c.pattern;
        EXPECT_EQ(GetLastError(), c.error) << c.pattern;
    }
    WIN32_FIND_DATAA data;
    EXPECT_EQ(FindFirstFileA(nullptr, &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(FindFirstFileA("C:\\WINDOWS\\INF\\*", nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(Find, ReportsAttributesSizeAndTimes) {
    // Rewrites the file to 10 bytes. This has to come before the time is set, because writing
    // would change it again.
    std::ofstream(inf / "OEM1.INF") << "0123456789";
    const timespec y2000[2] = {{946684800, 0}, {946684800, 0}}; // 2000-01-01 00:00:00 UTC
    ASSERT_EQ(::utimensat(AT_FDCWD, (inf / "OEM1.INF").c_str(), y2000, 0), 0);
    // FILETIME counts 100 ns steps from 1601, which is 11644473600 seconds before 1970: (946684800
    // + 11644473600) * 10000000 gives this value.
    constexpr std::uint64_t kY2000 = 125911584000000000; // the same instant as a FILETIME

    struct Case {
        const char* pattern;
        DWORD attributes;
    };
    for (auto c : std::initializer_list<Case>{
             {"C:\\WINDOWS\\INF\\oem1.inf", FILE_ATTRIBUTE_ARCHIVE},
             {"C:\\WINDOWS\\INF\\oem3.inf", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE},
             {"C:\\WINDOWS\\INF\\.hidden.inf", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
             {"C:\\WINDOWS\\INF\\oem5.inf", FILE_ATTRIBUTE_DIRECTORY},
         }) {
        WIN32_FIND_DATAA data;
        HANDLE search = FindFirstFileA(c.pattern, &data);
        ASSERT_NE(search, INVALID_HANDLE_VALUE) << c.pattern;
        EXPECT_EQ(data.dwFileAttributes, c.attributes) << c.pattern;
        EXPECT_STREQ(data.cAlternateFileName, "") << c.pattern;
        FindClose(search);
    }

    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA("C:\\WINDOWS\\INF\\OEM1.INF", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 10u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined;
    // the shift binds tighter than the "or".
    auto writeTime =
        std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32 | data.ftLastWriteTime.dwLowDateTime;
    EXPECT_EQ(writeTime, kY2000);
    FindClose(search);
}

TEST_F(Find, SearchHandlesAreCheckedAndClosedOnce) {
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA("C:\\WINDOWS\\INF\\oem*.inf", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(CloseHandle(search)); // a search ends with FindClose
    // A null buffer is refused, but the search survives it, as it does the wrong CloseHandle: the
    // next two calls still succeed.
    EXPECT_FALSE(FindNextFileA(search, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(FindNextFileA(search, &data));
    EXPECT_TRUE(FindClose(search));
    // The first handle was closed just above, so this covers both use after FindClose and a second
    // FindClose.
    for (HANDLE bad : {search, HANDLE(), INVALID_HANDLE_VALUE}) {
        SetLastError(0);
        EXPECT_FALSE(FindNextFileA(bad, &data));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        SetLastError(0);
        EXPECT_FALSE(FindClose(bad));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
}

TEST(FindSearchAttributes, FoldersHiddenAndSystemOnlyWhenAsked) {
    constexpr DWORD kUninstallerSearch =
        FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    constexpr DWORD kVolumeLabel = 0x08;
    struct Case {
        DWORD attributes;
        DWORD search;
        bool reported;
    };
    // Hidden, system and folder entries are reported only if the search names each such bit they
    // carry; read-only, archive and normal need no mention. A hidden folder searched with
    // FILE_ATTRIBUTE_DIRECTORY alone is left out because the hidden bit was not asked for.
    for (auto c : std::initializer_list<Case>{
             {FILE_ATTRIBUTE_ARCHIVE, 0, true},
             {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, 0, true},
             {FILE_ATTRIBUTE_NORMAL, 0, true},
             {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, 0, false},
             {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, kUninstallerSearch, true},
             {FILE_ATTRIBUTE_SYSTEM, FILE_ATTRIBUTE_HIDDEN, false},
             {FILE_ATTRIBUTE_SYSTEM, kUninstallerSearch, true},
             {FILE_ATTRIBUTE_DIRECTORY, kUninstallerSearch, false},
             {FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY, true},
             {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_DIRECTORY, false},
             {kVolumeLabel, kUninstallerSearch, false},
         }) {
        WIN32_FIND_DATAA found{};
        found.dwFileAttributes = c.attributes;
        EXPECT_EQ(FindMatchesSearchAttributes(found, c.search), c.reported)
            << std::hex << c.attributes << " searched with " << c.search;
    }
}

TEST_F(Find, TheUninstallersSearchLeavesFoldersOut) {
    constexpr DWORD kSearch =
        FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    Names found;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA("C:\\WINDOWS\\INF\\oem*.inf", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // The body runs before the first FindNextFileA because FindFirstFileA has already filled data;
    // a plain while loop would lose OEM1.INF.
    do
        if (FindMatchesSearchAttributes(data, kSearch))
            found.push_back(data.cFileName);
    while (FindNextFileA(search, &data));
    FindClose(search);
    // The pattern itself matches four entries; oem5.inf is dropped by the filter, since it is a
    // folder and kSearch lacks the directory bit.
    EXPECT_EQ(found, (Names{"OEM1.INF", "oem2.inf", "Oem3.Inf"}));
}

} // namespace
