/*
 * Points the process at a fresh machine folder and puts the earlier ZORV_PREFIX back on
 * destruction. The variable belongs to the whole process, so nested machines must end in reverse
 * order, and win::MachineEnvironmentChanged follows each change of it.
 */
#include "tests/support/temp_machine.h"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

#include "platform/win/machine.h"

namespace zorvtest {

namespace fs = std::filesystem;

TempMachine::TempMachine() {
    std::string templ = (fs::temp_directory_path() / "zorv-test-XXXXXX").string();
    if (!::mkdtemp(templ.data()))
        throw std::runtime_error("mkdtemp failed");
    root_ = templ;
    fs::create_directories(root_ / "drive_c" / "WINDOWS" / "SYSTEM");
    fs::create_directories(root_ / "registry");
    fs::create_directories(root_ / "hardware");
    fs::create_directories(root_ / "run");
    fs::permissions(root_ / "run", fs::perms::owner_all);
    if (const char* prev = std::getenv("ZORV_PREFIX")) {
        previous_ = prev;
        hadPrevious_ = true;
    }
    ::setenv("ZORV_PREFIX", root_.c_str(), 1);
    win::MachineEnvironmentChanged();
}

TempMachine::~TempMachine() {
    if (hadPrevious_)
        ::setenv("ZORV_PREFIX", previous_.c_str(), 1);
    else
        ::unsetenv("ZORV_PREFIX");
    win::MachineEnvironmentChanged();
    std::error_code ec;
    // Gives the owner access to the folder itself again; the error code keeps a file system error
    // from being thrown out of the destructor.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
}

} // namespace zorvtest
