/*
 * Creates machines in a temporary folder and looks at the result through the registry and ini
 * functions, the file system and the card state store. Two tables of keys carry the comparison: a
 * full machine must have both, a bare one only the foreign keys. The last test covers a folder
 * that already holds a machine. Each test makes its TempMachine first, since the registry and ini
 * calls take no machine path and work on the one ZORV_PREFIX names.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/win/errors.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"
#include "tests/support/temp_machine.h"
#include "tools/zorvctl/machine_setup.h"
#include "virtualcard/state_store.h"

using namespace win;

namespace {

// Opens the key only to learn whether it is there, and closes it again so that no handle stays
// open. Any error counts as absent.
bool KeyExists(HKEY root, const char* path) {
    HKEY key;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != LONG(ERROR_SUCCESS))
        return false;
    RegCloseKey(key);
    return true;
}

std::string IniValue(const char* file, const char* section, const char* key) {
    char buffer[256];
    // The default is empty, so a missing key and an empty value look the same to the tests.
    GetPrivateProfileStringA(section, key, "", buffer, sizeof buffer, file);
    return buffer;
}

struct Trace {
    HKEY root;
    const char* path;
};

// What the driver's setup leaves and what a machine has anyway.
const Trace kDriverKeys[] = {
    {HKEY_LOCAL_MACHINE, "ENUM\\PCI\\VEN_6B3D&DEV_2A71"},
    {HKEY_LOCAL_MACHINE, "ENUM\\PCI\\VEN_6B3D&DEV_2A71&SUBSYS_2A716B3D&REV_01"},
    {HKEY_LOCAL_MACHINE, "ENUM\\PCI\\VEN_6B3D&DEV_2A71&SUBSYS_2A716B3D&REV_02"},
    {HKEY_LOCAL_MACHINE, "SOFTWARE\\ASIO\\ASIO Zorv 7"},
    {HKEY_CLASSES_ROOT, "CLSID\\{3E8F1A27-6C94-4D02-9B5E-71A0C4D23F68}"},
    {HKEY_CURRENT_USER, "SOFTWARE\\KESTAL\\ASIO\\KESTAL Zorv 7"},
    {HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\MediaResources\\Wave\\zorv7.drv<0000>"},
    {HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class\\Media\\0001"},
};
const Trace kForeignKeys[] = {
    {HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\MediaResources\\Wave\\sb16.drv<0000>"},
    {HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class\\Media\\0000"},
    {HKEY_LOCAL_MACHINE, "ENUM\\PCI\\VEN_8086&DEV_7110"},
};

} // namespace

TEST(MachineCreate, HasEverythingTheDriversSetupLeaves) {
    zorvtest::TempMachine machine;
    // ASSERT ends the test here on an error text, since the checks below mean nothing without a
    // machine.
    ASSERT_EQ(zorvctl::CreateMachine(machine.root(), {.cards = 2, .bare = false, .force = true}), "");
    for (const Trace& t : kDriverKeys)
        EXPECT_TRUE(KeyExists(t.root, t.path)) << t.path;
    for (const Trace& t : kForeignKeys)
        EXPECT_TRUE(KeyExists(t.root, t.path)) << t.path;
    EXPECT_EQ(IniValue("system.ini", "drivers", "wave"), "zorv7.drv");
    EXPECT_EQ(IniValue("system.ini", "Zorv7 II", "Cards"), "2");
    EXPECT_EQ(IniValue("control.ini", "MMCPL", "Zorv7Applet"), "C:\\WINDOWS\\SYSTEM\\Zorv7cfg.dll");
    for (const char* file :
         {"Zorv7.DRV", "Zorv7.VXD", "Zorv7cfg.dll", "Zorv7dlg.dll", "Zorv795.exe", "zorv7.bit"})
        EXPECT_TRUE(std::filesystem::exists(machine.system() / file)) << file;
    EXPECT_TRUE(std::filesystem::exists(machine.windows() / "Zorv7mix.ini"));
    EXPECT_TRUE(std::filesystem::exists(machine.windows() / "rundll.exe"));
    virtualcard::StateStore store(machine.root());
    const auto& state = store.Current();
    EXPECT_EQ(state.cards, 2);
    // Each of the two cards needs a device node of its own.
    EXPECT_NE(state.card[0].devnode, state.card[1].devnode);
}

TEST(MachineCreate, BareHasNoTraceOfTheDriver) {
    zorvtest::TempMachine machine;
    ASSERT_EQ(zorvctl::CreateMachine(machine.root(), {.cards = 1, .bare = true, .force = true}), "");
    for (const Trace& t : kDriverKeys)
        EXPECT_FALSE(KeyExists(t.root, t.path)) << t.path;
    // Bare leaves out only the driver: the keys of other devices must still be there.
    for (const Trace& t : kForeignKeys)
        EXPECT_TRUE(KeyExists(t.root, t.path)) << t.path;
    EXPECT_EQ(IniValue("system.ini", "Zorv7", "Cards"), "");
    EXPECT_FALSE(std::filesystem::exists(machine.system() / "Zorv7.DRV"));
    EXPECT_TRUE(std::filesystem::exists(machine.windows() / "rundll.exe"));
}

TEST(MachineCreate, KeepsAnExistingMachineUnlessForced) {
    zorvtest::TempMachine machine;
    ASSERT_EQ(zorvctl::CreateMachine(machine.root(), {.cards = 1, .bare = false, .force = true}), "");
    std::ofstream(machine.windows() / "mine.txt") << "keep";
    // With default options the call must be refused, and mine.txt, which only this test writes,
    // shows that the folder was left alone.
    EXPECT_NE(zorvctl::CreateMachine(machine.root(), {}), "");
    EXPECT_TRUE(std::filesystem::exists(machine.windows() / "mine.txt"));
    // Force does not get every request through: five cards must give an error too.
    EXPECT_NE(zorvctl::CreateMachine(machine.root(), {.cards = 5, .bare = false, .force = true}), "");
}
