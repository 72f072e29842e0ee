/*
 * Tests the file calls by running them on DOS paths and comparing the outcome with the host files
 * below a temporary machine's drive_c. Host files are prepared or inspected through
 * std::filesystem and plain streams, so a mistake in the calls under test cannot hide itself. Many
 * tests are tables of a path and the expected last error, checked in a loop. The last error is
 * usually reset before a call, so that a value left by the previous case cannot pass for the right
 * one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win/errors.h"
#include "platform/win/files.h"
#include "tests/support/temp_machine.h"

using namespace win;
namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
protected:
    // A file under drive_c with the given content.
    fs::path Put(const fs::path& relative, std::string_view content = "x") {
        fs::path host = machine.drive_c() / relative;
        fs::create_directories(host.parent_path());
        // The stream is a temporary, so the content is flushed and the file closed before the path
        // is returned.
        std::ofstream(host, std::ios::binary) << content;
        return host;
    }
    static std::string HostContent(const fs::path& host) {
        std::ifstream in(host, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void MakeReadOnly(const fs::path& host) {
        // Replaces the whole permission set, which drops the write bit for owner, group and others
        // at once.
        fs::permissions(host, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }

    zorvtest::TempMachine machine;
};

TEST_F(Files, AttributesAreDerivedFromTheHostEntry) {
    Put("WINDOWS/system.ini");
    MakeReadOnly(Put("WINDOWS/locked.inf"));
    Put("WINDOWS/.hidden");
    fs::create_directory(machine.windows() / "INF");
    struct Case {
        const char* path;
        DWORD attributes;
    };
    // Files carry the archive bit and folders do not; a missing write bit adds read-only and a
    // leading dot adds hidden. The paths differ in case from the host names on purpose.
    for (auto c : std::initializer_list<Case>{
             {"C:\\WINDOWS\\SYSTEM.INI", FILE_ATTRIBUTE_ARCHIVE},
             {"C:\\WINDOWS\\locked.inf", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE},
             {"C:\\WINDOWS\\.hidden", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
             {"c:\\windows\\inf", FILE_ATTRIBUTE_DIRECTORY},
             {"C:\\", FILE_ATTRIBUTE_DIRECTORY},
         })
        EXPECT_EQ(GetFileAttributesA(c.path), c.attributes) << c.path;
}

TEST_F(Files, AttributesOfWhatIsNotThere) {
    Put("WINDOWS/system.ini");
    struct Case {
        const char* path;
        DWORD error;
    };
    // A missing last component is ERROR_FILE_NOT_FOUND; a missing folder, a file used as a folder
    // (system.ini\x) or an absent drive is ERROR_PATH_NOT_FOUND. Wildcards are refused before they
    // could match system.ini.
    for (auto c : std::initializer_list<Case>{
             {"C:\\WINDOWS\\none.ini", ERROR_FILE_NOT_FOUND},
             {"C:\\NOWHERE\\none.ini", ERROR_PATH_NOT_FOUND},
             {"C:\\WINDOWS\\system.ini\\x", ERROR_PATH_NOT_FOUND},
             {"D:\\WINDOWS\\system.ini", ERROR_PATH_NOT_FOUND},
             {"C:\\WINDOWS\\*.ini", ERROR_INVALID_NAME},
             {nullptr, ERROR_INVALID_PARAMETER},
         }) {
        SetLastError(0);
        EXPECT_EQ(GetFileAttributesA(c.path), INVALID_FILE_ATTRIBUTES) << (c.path ? c.path : "null");
        EXPECT_EQ(GetLastError(), c.error) << (c.path ? c.path : "null");
    }
}

TEST_F(Files, ReadOnlyIsTheOwnersWriteBit) {
    fs::path host = Put("WINDOWS/SYSTEM/Zorv7.VXD");
    const char* dos = "C:\\WINDOWS\\SYSTEM\\zorv7.vxd";
    ASSERT_TRUE(SetFileAttributesA(dos, FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(fs::status(host).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(GetFileAttributesA(dos), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    // The attribute has to be enforced, not just reported: opening for writing and deleting both
    // fail while the write bit is off.
    EXPECT_EQ(CreateFileA(dos, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(DeleteFileA(dos));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

    // FILE_ATTRIBUTE_NORMAL stands for no attributes, so it gives the write bit back, and the same
    // delete that failed above now works.
    ASSERT_TRUE(SetFileAttributesA(dos, FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesA(dos), FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_TRUE(DeleteFileA(dos));
    EXPECT_FALSE(fs::exists(host));
}

TEST_F(Files, DeleteFileFailsAsWindowsDoes) {
    // The last entry lies outside drive_c; it is there to show that a path with ".." cannot climb
    // out of the drive and delete it.
    fs::path kept[] = {Put("WINDOWS/system.ini"), Put("WINDOWS/locked.ini"), machine.windows() / "INF",
                       machine.root() / "registry" / "system.reg"};
    MakeReadOnly(kept[1]);
    fs::create_directory(kept[2]);
    std::ofstream(kept[3]) << "REGEDIT4";
    // 11 characters of folder and 300 of name make 311, beyond the Windows limit of 260.
    std::string tooLong = "C:\\WINDOWS\\" + std::string(300, 'a');
    struct Case {
        const char* path;
        DWORD error;
    };
    // A folder and a read-only file exist but may not be deleted, hence ERROR_ACCESS_DENIED. An
    // empty path and a null one are told apart: the first is a path not found, the second a bad
    // parameter.
    for (auto c : std::initializer_list<Case>{
             {"C:\\WINDOWS\\missing.ini", ERROR_FILE_NOT_FOUND},
             {"C:\\NOWHERE\\missing.ini", ERROR_PATH_NOT_FOUND},
             {"C:\\WINDOWS\\INF", ERROR_ACCESS_DENIED},
             {"C:\\WINDOWS\\locked.ini", ERROR_ACCESS_DENIED},
             {"C:\\WINDOWS\\*.ini", ERROR_INVALID_NAME},
             {"C:\\WINDOWS\\system.?ni", ERROR_INVALID_NAME},
             {"D:\\WINDOWS\\system.ini", ERROR_PATH_NOT_FOUND},
             {"\\\\server\\share\\system.ini", ERROR_PATH_NOT_FOUND},
             {"C:\\..\\..\\registry\\system.reg", ERROR_PATH_NOT_FOUND}, // ".." stops at C:\ .
             {tooLong.c_str(), ERROR_FILENAME_EXCED_RANGE},
             {"", ERROR_PATH_NOT_FOUND},
             {nullptr, ERROR_INVALID_PARAMETER},
         }) {
        SetLastError(0);
        EXPECT_FALSE(DeleteFileA(c.path)) << (c.path ? c.path : "null");
        EXPECT_EQ(GetLastError(), c.error) << (c.path ? c.path : "null");
    }
    // The error codes alone would not show a delete that failed and still removed something.
    for (const auto& path : kept)
        EXPECT_TRUE(fs::exists(path)) << path;

    // The same call does succeed on an ordinary file, here by a name in another case, so the
    // failures above come from the paths and not from a call that refuses everything.
    EXPECT_TRUE(DeleteFileA("c:\\windows\\SYSTEM.INI"));
    EXPECT_FALSE(fs::exists(kept[0]));
}

TEST_F(Files, SymbolicLinksAreNeitherFollowedNorDeleted) {
    fs::path target = machine.root() / "registry" / "system.reg";
    std::ofstream(target) << "REGEDIT4";
    fs::path link = machine.windows() / "link.ini";
    fs::create_symlink(target, link);
    const char* dos = "C:\\WINDOWS\\link.ini";
    EXPECT_FALSE(DeleteFileA(dos));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // CREATE_ALWAYS is the most telling disposition here: if the link were followed, its target
    // would be emptied, which the content check at the end would show.
    EXPECT_EQ(CreateFileA(dos, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileAttributesA(dos), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(ReadWholeFile(dos));
    // Deleting the link itself is refused too, so it must still be there and still be a link.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(HostContent(target), "REGEDIT4");
}

TEST_F(Files, CreateFileDispositions) {
    struct Case {
        DWORD disposition;
        bool existed;
        bool opens;
        DWORD error;
        uintmax_t size; // of the file while open
    };
    // The two ALWAYS dispositions report ERROR_ALREADY_EXISTS although they succeed; callers learn
    // from it that the file was there. CREATE_ALWAYS empties the 3 bytes of "old", while
    // OPEN_ALWAYS and OPEN_EXISTING keep them.
    for (auto c : std::initializer_list<Case>{
             {CREATE_NEW, true, false, ERROR_FILE_EXISTS, 0},
             {CREATE_NEW, false, true, ERROR_SUCCESS, 0},
             {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, 0},
             {CREATE_ALWAYS, false, true, ERROR_SUCCESS, 0},
             {OPEN_EXISTING, true, true, ERROR_SUCCESS, 3},
             {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, 0},
             {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, 3},
             {OPEN_ALWAYS, false, true, ERROR_SUCCESS, 0},
             {0, true, false, ERROR_INVALID_PARAMETER, 0},
         }) {
        SCOPED_TRACE(testing::Message()
                     << "disposition " << c.disposition << (c.existed ? ", existing" : ""));
        const char* dos = "C:\\WINDOWS\\data.BIN";
        // Both spellings are removed, since an earlier case may have left either one: Put writes
        // Data.bin, and a newly created file may take the name passed to CreateFileA. Removing a
        // file that is absent is no error.
        fs::remove(machine.windows() / "Data.bin");
        fs::remove(machine.windows() / "data.BIN");
        if (c.existed)
            Put("WINDOWS/Data.bin", "old");
        // A value that no case expects, so a success that leaves the last error untouched fails
        // the test instead of passing as ERROR_SUCCESS.
        SetLastError(0xDEAD);
        HANDLE file = CreateFileA(dos, GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.disposition,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_EQ(GetLastError(), c.error);
        ASSERT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
        if (!c.opens) {
            // A refused open must change nothing: a file that was there stays, and one that was
            // not is not created.
            EXPECT_EQ(GetFileAttributesA(dos) != INVALID_FILE_ATTRIBUTES, c.existed);
            continue;
        }
        // Starts at 1 so that the check for 0 proves GetFileSize wrote the high half.
        DWORD high = 1;
        EXPECT_EQ(GetFileSize(file, &high), c.size);
        EXPECT_EQ(high, 0u);
        EXPECT_TRUE(CloseHandle(file));
        // "?" has size 1, which no case expects, so a failed read cannot be mistaken for an empty
        // file.
        EXPECT_EQ(ReadWholeFile(dos).value_or("?").size(), c.size);
    }
}

TEST_F(Files, WrittenBytesReadBack) {
    // The explicit length carries the bytes past the embedded NUL; without it the string would end
    // after "line\r\n". The line ending, the NUL, 0x1A and 0xFF would each show a text-mode
    // conversion or an early end of file.
    const std::string bytes("line\r\n\0\x1a\xff tail", 13);
    HANDLE out = CreateFileA("C:\\WINDOWS\\out.dat", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(out, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(out, bytes.data(), DWORD(bytes.size()), &written, nullptr));
    EXPECT_EQ(written, bytes.size());
    char scratch[4];
    // The handle was opened with GENERIC_WRITE alone, so reading from it is denied; the reverse is
    // checked on the read handle below.
    EXPECT_FALSE(ReadFile(out, scratch, sizeof scratch, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(CloseHandle(out));
    EXPECT_EQ(HostContent(machine.windows() / "out.dat"), bytes);
    EXPECT_EQ(ReadWholeFile("c:\\windows\\OUT.DAT"), bytes);

    HANDLE in = CreateFileA("C:\\WINDOWS\\out.dat", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
    ASSERT_NE(in, INVALID_HANDLE_VALUE);
    std::string back(64, '?');
    DWORD read = 0;
    // The buffer of 64 bytes is larger than the file, so the call succeeds with a short count, and
    // only the first read bytes are compared.
    EXPECT_TRUE(ReadFile(in, back.data(), DWORD(back.size()), &read, nullptr));
    EXPECT_EQ(back.substr(0, read), bytes);
    // End of file is a success with a count of 0, not an error; a read loop has to stop on the
    // count.
    EXPECT_TRUE(ReadFile(in, back.data(), DWORD(back.size()), &read, nullptr)); // end of file
    EXPECT_EQ(read, 0u);
    EXPECT_FALSE(WriteFile(in, "x", 1, &written, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(ReadFile(in, nullptr, 1, &read, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_NOACCESS);
    EXPECT_TRUE(CloseHandle(in));
}

TEST_F(Files, FoldersAreNotFiles) {
    fs::create_directory(machine.windows() / "INF");
    // The folder exists, so the answer is ERROR_ACCESS_DENIED; the missing file at the end of the
    // test gives ERROR_FILE_NOT_FOUND instead.
    EXPECT_EQ(CreateFileA("C:\\WINDOWS\\INF", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(ReadWholeFile("C:\\WINDOWS\\INF"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(ReadWholeFile("C:\\WINDOWS\\missing.ini"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(Files, BadHandlesFailWithoutHarm) {
    HANDLE closed =
        CreateFileA("C:\\WINDOWS\\x.txt", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(closed, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(CloseHandle(closed));
    char buffer[8] = {};
    DWORD count = 0;
    // A zero handle, the invalid value, a handle that was valid until it was closed, and a number
    // that was not handed out by any call here. The closed one also covers closing twice.
    for (HANDLE bad : {HANDLE(), INVALID_HANDLE_VALUE, closed, HANDLE(0x12345678u)}) {
        SCOPED_TRACE(bad.value);
        SetLastError(0);
        EXPECT_FALSE(ReadFile(bad, buffer, sizeof buffer, &count, nullptr));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        SetLastError(0);
        EXPECT_FALSE(WriteFile(bad, buffer, sizeof buffer, &count, nullptr));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        SetLastError(0);
        EXPECT_EQ(GetFileSize(bad, nullptr), INVALID_FILE_SIZE);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        SetLastError(0);
        EXPECT_FALSE(CloseHandle(bad));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
}

TEST_F(Files, CreateDirectory) {
    Put("WINDOWS/system.ini");
    struct Case {
        const char* path;
        DWORD error; // ERROR_SUCCESS: created
    };
    // The order matters: the second case finds the folder that the first one made, under a name in
    // another case. An existing file of that name blocks the folder in the same way.
    for (auto c : std::initializer_list<Case>{
             {"C:\\WINDOWS\\New Folder", ERROR_SUCCESS},
             {"c:\\windows\\NEW FOLDER", ERROR_ALREADY_EXISTS},
             {"C:\\WINDOWS\\system.ini", ERROR_ALREADY_EXISTS},
             {"C:\\NOWHERE\\Sub", ERROR_PATH_NOT_FOUND},
             {"C:\\WINDOWS\\a*b", ERROR_INVALID_NAME},
         }) {
        SetLastError(0);
        EXPECT_EQ(CreateDirectoryA(c.path, nullptr), c.error == ERROR_SUCCESS) << c.path;
        EXPECT_EQ(GetLastError(), c.error) << c.path;
    }
    EXPECT_TRUE(fs::is_directory(machine.windows() / "New Folder"));
    // Only the last component is created, so a missing parent is an error and does not come into
    // being on the way.
    EXPECT_FALSE(fs::exists(machine.drive_c() / "NOWHERE"));
}

} // namespace
