/*
 * Tests that a file in use cannot be deleted until its user lets go. The use comes from another
 * process, from the test process itself through HoldFileInUse, or from an open handle whose share
 * mode does not include deletion. The refusal must be ERROR_SHARING_VIOLATION and must leave the
 * file in place. For the other process a helper forks a child and keeps it alive with a pipe until
 * End is called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/win/errors.h"
#include "platform/win/file_in_use.h"
#include "platform/win/files.h"
#include "tests/support/temp_machine.h"

using namespace win;
namespace fs = std::filesystem;

namespace {

constexpr const char* kDriver = "C:\\WINDOWS\\SYSTEM\\zorv7.drv";

class FilesInUse : public ::testing::Test {
protected:
    void SetUp() override { std::ofstream(driver) << "driver"; }

    zorvtest::TempMachine machine;
    // The host name differs in case from kDriver, so the tests also depend on DOS paths being
    // matched without regard to case.
    fs::path driver = machine.system() / "Zorv7.DRV";
};

// A child process that holds the driver file until the parent closes its end of a pipe.
class Holder {
public:
    explicit Holder(const char* dosPath) {
        // ready carries the child's result to the parent; release carries no data, and its closing
        // is the signal to end.
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            throw std::runtime_error("pipe");
        pid_ = ::fork();
        // The child must close its own copy of release's write end, or its read below would not
        // see end of file when the parent closes the other copy.
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            char held = HoldFileInUse(dosPath) ? 1 : 0;
            (void)!::write(ready[1], &held, 1);
            char end;
            while (::read(release[0], &end, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char held = 0;
        // True only if the byte arrived and says 1, so both a child that died early and a failed
        // hold count as not held.
        held_ = ::read(ready[0], &held, 1) == 1 && held == 1;
        ::close(ready[0]);
    }
    ~Holder() { End(); }

    bool held() const { return held_; }
    void End() {
        if (release_ < 0)
            return;
        ::close(release_);
        // Marks the child as already ended, so the destructor after an explicit End neither closes
        // the descriptor nor waits a second time.
        release_ = -1;
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};

TEST_F(FilesInUse, AnotherProcessHoldsTheFileUntilItEnds) {
    Holder holder(kDriver);
    ASSERT_TRUE(holder.held());
    EXPECT_FALSE(DeleteFileA(kDriver));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_TRUE(fs::exists(driver));
    EXPECT_EQ(ReadWholeFile(kDriver), "driver"); // in use, still readable

    // End returns after waitpid, so the child is gone and its hold with it before the next delete
    // is tried.
    holder.End();
    EXPECT_TRUE(DeleteFileA(kDriver));
    EXPECT_FALSE(fs::exists(driver));
}

TEST_F(FilesInUse, TheHolderCannotDeleteItEither) {
    ASSERT_TRUE(HoldFileInUse(kDriver));
    EXPECT_FALSE(DeleteFileA(kDriver));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_TRUE(fs::exists(driver));
}

TEST_F(FilesInUse, AnOpenHandleHoldsTheFileUnlessItSharesDeletion) {
    for (DWORD share : {DWORD(0), FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_SHARE_DELETE}) {
        SCOPED_TRACE(share);
        // Each pass ends with the file deleted, so it is made anew here.
        std::ofstream(driver) << "driver";
        HANDLE open = CreateFileA(kDriver, GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(open, INVALID_HANDLE_VALUE);
        bool sharesDeletion = share & FILE_SHARE_DELETE;
        // With FILE_SHARE_DELETE the delete succeeds while the handle is still open; with the
        // other two modes it has to wait for CloseHandle.
        EXPECT_EQ(DeleteFileA(kDriver), sharesDeletion);
        if (!sharesDeletion) {
            EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
            EXPECT_TRUE(CloseHandle(open));
            EXPECT_TRUE(DeleteFileA(kDriver));
        } else {
            EXPECT_TRUE(CloseHandle(open));
        }
        EXPECT_FALSE(fs::exists(driver));
    }
}

TEST_F(FilesInUse, HoldingWhatIsNotThereFails) {
    EXPECT_FALSE(HoldFileInUse("C:\\WINDOWS\\SYSTEM\\missing.drv"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(HoldFileInUse("C:\\WINDOWS\\SYSTEM\\*.drv"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
}

} // namespace
