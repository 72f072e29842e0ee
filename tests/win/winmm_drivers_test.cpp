// Driver files load as the drivers that the process has built in under their ids.
#include <fstream>
#include <gtest/gtest.h>

#include "platform/win/errors.h"
#include "platform/win/machine.h"
#include "platform/win/winmm_driver.h"
#include "tests/support/temp_machine.h"

using namespace win;

namespace {

// A stub that answers 0 to every message. The test compares only the pointers to its instances.
class SilentDriver : public DriverModule {
public:
    DWORD wodMessage(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) override { return 0; }
    DWORD widMessage(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) override { return 0; }
    RunDllEntry Export(std::string_view) override { return {}; }
};

TEST(BuiltInDrivers, DriverFileLoadsAsTheDriverRegisteredForItsId) {
    zorvtest::TempMachine machine;
    // The id follows the tag, and the line ending must not count as part of it, since the driver
    // is registered as plain "test-driver".
    std::ofstream(machine.system() / "TEST.DRV", std::ios::binary) << kDriverFileTag << "test-driver\r\n";
    const char* path = "C:\\WINDOWS\\SYSTEM\\TEST.DRV";

    // The file is well formed, but nothing is registered under its id yet.
    EXPECT_EQ(LoadDriverFile(path), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_FORMAT));

    auto first = std::make_shared<SilentDriver>();
    std::filesystem::path madeFor;
    RegisterBuiltInDriver("test-driver", [&](const std::filesystem::path& root) {
        madeFor = root;
        return first;
    });
    // A second id shows that the file's content selects the factory, not the latest registration.
    RegisterBuiltInDriver("other-driver", [](const std::filesystem::path&) { return nullptr; });
    EXPECT_EQ(LoadDriverFile(path), first);
    EXPECT_EQ(madeFor, MachineRoot());

    auto second = std::make_shared<SilentDriver>();
    // Registering the id again replaces its factory, and the next load must not return the earlier
    // driver.
    RegisterBuiltInDriver("test-driver", [&](const std::filesystem::path&) { return second; });
    EXPECT_EQ(LoadDriverFile(path), second);

    // "test" is only a prefix of a registered id, so it must not match.
    std::ofstream(machine.system() / "TEST.DRV", std::ios::binary) << kDriverFileTag << "test\r\n";
    EXPECT_EQ(LoadDriverFile(path), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_FORMAT));
}

} // namespace
