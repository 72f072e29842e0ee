// The host-file unit: replacing a file whole, the lock file, whole reads and writes.
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/win/host_file.h"
#include "tests/support/temp_machine.h"

using namespace win::host;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that is missing or empty gives an empty
// string, so a wrong result shows up as a failed comparison and not as an exception.
std::string Content(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Directory iteration has no fixed order, so the names are sorted before tests compare them. Dot
// files are listed too, which is how a leftover temporary file is noticed.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class HostFile : public ::testing::Test {
protected:
    zorvtest::TempMachine machine;
    // Built from machine.root(), so it must stay declared after machine: members are initialised
    // in declaration order. The tests write into this folder without creating it first.
    fs::path folder = machine.root() / "hardware";
};

TEST_F(HostFile, ReplaceWritesTheWholeFileKeepsItsPermissionsAndLeavesNothingElse) {
    fs::path file = folder / "state";
    std::ofstream(file) << "old content that is longer than the new";
    ::chmod(file.c_str(), 0640);
    // What a writer killed earlier left behind.
    std::ofstream(folder / ".state.tmp") << "torn";

    Replaced replaced = ReplaceFile(file, "new");
    ASSERT_TRUE(replaced) << std::strerror(replaced.error);
    EXPECT_EQ(Content(file), "new");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits from st_mode and leaves the permission bits to compare
    // with 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Both the planted ".state.tmp" and any temporary file of this call must be gone.
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"state"});

    ASSERT_TRUE(ReplaceFile(folder / "made", "made new"));
    EXPECT_EQ(Content(folder / "made"), "made new");
}

TEST_F(HostFile, AFailedReplaceLeavesTheTargetAsItWasAndNoTemporaryFile) {
    fs::path target = folder / "busy";
    // A directory with something in it cannot be replaced by a file, which forces the failure
    // without depending on permissions.
    fs::create_directories(target / "inside");
    Replaced replaced = ReplaceFile(target, "bytes");
    EXPECT_FALSE(replaced);
    EXPECT_NE(replaced.error, 0);
    EXPECT_FALSE(replaced.writing);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"busy"});
}

TEST_F(HostFile, ALockFileKeepsOthersOutUntilItsHolderGoes) {
    fs::path lockFile = folder / "state.lock";
    // Declared outside the block so that this descriptor outlives the lock and can try again after
    // its release.
    Fd other;
    {
        FileLock lock(lockFile, 0600);
        ASSERT_TRUE(lock) << std::strerror(lock.error());
        other = Open(lockFile, O_RDWR);
        ASSERT_TRUE(other);
        // flock belongs to the open file, not to the process, so a second Open in the same process
        // does compete. LOCK_NB makes the attempt return at once instead of blocking the test.
        EXPECT_NE(::flock(other.get(), LOCK_EX | LOCK_NB), 0);
    }
    EXPECT_EQ(::flock(other.get(), LOCK_EX | LOCK_NB), 0);

    FileLock missingFolder(folder / "none" / "state.lock", 0600);
    EXPECT_FALSE(missingFolder);
    EXPECT_EQ(missingFolder.error(), ENOENT);
}

TEST_F(HostFile, ReadAllStopsAtItsLimit) {
    std::ofstream(folder / "data") << std::string(100, 'x');
    Fd fd = Open(folder / "data", O_RDONLY);
    std::string text;
    EXPECT_FALSE(ReadAll(fd.get(), text, 99));
    EXPECT_EQ(errno, EFBIG);

    Fd again = Open(folder / "data", O_RDONLY);
    std::string whole = "kept:";
    // ReadAll appends to what the string holds: 5 + 100 = 105 bytes, equal to the limit passed.
    // Above, 100 bytes against a limit of 99 fail.
    EXPECT_TRUE(ReadAll(again.get(), whole, 105));
    EXPECT_EQ(whole, "kept:" + std::string(100, 'x'));
}

TEST(HostWrite, AGonePeerIsAnErrorNotASignal) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    Fd mine(pair[0]);
    ::close(pair[1]);
    // The default action of SIGPIPE would end the test program here, so reaching the errno check
    // is itself part of the proof.
    EXPECT_FALSE(WriteAll(mine.get(), "answer\n"));
    EXPECT_EQ(errno, EPIPE);
}

TEST(HostWrite, WritesEverythingToAPipe) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    Fd readEnd(pipe[0]), writeEnd(pipe[1]);
    // Nobody reads while WriteAll runs on this same thread, so the data has to fit into the pipe's
    // buffer; a much larger string would block forever.
    std::string bytes(4000, 'z');
    ASSERT_TRUE(WriteAll(writeEnd.get(), bytes));
    // ReadAll reads to the end of the pipe, which comes only once the write end is closed. Without
    // this the next read would hang.
    writeEnd.Reset();
    std::string read;
    ASSERT_TRUE(ReadAll(readEnd.get(), read));
    EXPECT_EQ(read, bytes);
}

} // namespace
