/*
 * Reads and edits an ini file through TIniFile on a temporary machine whose Windows directory
 * holds a system.ini written by the fixture. The tests open it by its bare name and cover
 * sections, keys, number conversion and a file that is read-only.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/vcl/exceptions.h"
#include "platform/vcl/ini_file.h"
#include "platform/win/files_attributes.h"
#include "tests/support/temp_machine.h"

using namespace vcl;

namespace {

class IniFile : public ::testing::Test {
protected:
    IniFile() {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a test opens it.
        std::ofstream(machine.windows() / "system.ini")
            << "[boot]\r\nshell=Explorer.exe\r\n[Zorv7]\r\nCards=1\r\n[ZORV7 "
               "II]\r\nx=1\r\n[drivers]\r\nwave=zorv7.drv\r\n";
    }

    zorvtest::TempMachine machine;
};

} // namespace

TEST_F(IniFile, ABareNameIsTheFileInTheWindowsDirectory) {
    TIniFile ini("system.ini");
    TStringList sections;
    ini.ReadSections(sections);
    // CommaText puts quotes round the name that contains a space.
    EXPECT_EQ(sections.CommaText(), "boot,Zorv7,\"ZORV7 II\",drivers");
    EXPECT_EQ(ini.ReadString("drivers", "wave", ""), "zorv7.drv");
    EXPECT_EQ(ini.ReadInteger("Zorv7", "Cards", 0), 1);
    // A file's numbers convert as the library converts numbers, hexadecimal included.
    for (const char* text : {"$10", "0x10", " +16"}) {
        ini.WriteString("Zorv7", "Rate", text);
        EXPECT_EQ(ini.ReadInteger("Zorv7", "Rate", 0), 16) << text;
    }
    // Text that is not a number as a whole gives the default, so 16k reads as 7 and not as 16.
    ini.WriteString("Zorv7", "Rate", "16k");
    EXPECT_EQ(ini.ReadInteger("Zorv7", "Rate", 7), 7);
    ini.EraseSection("Zorv7");
    ini.WriteString("MMCPL", "Zorv7Applet", "zorv7.cpl");
    ini.DeleteKey("MMCPL", "Zorv7Applet");
    EXPECT_FALSE(ini.SectionExists("Zorv7"));
    EXPECT_FALSE(ini.ValueExists("MMCPL", "Zorv7Applet"));
    EXPECT_TRUE(std::filesystem::exists(machine.windows() / "system.ini"));
}

TEST_F(IniFile, ErasingASectionOfAFileThatCannotBeWrittenRaisesTheWriteError) {
    ASSERT_TRUE(win::SetFileAttributesA("C:\\WINDOWS\\system.ini", win::FILE_ATTRIBUTE_READONLY));
    TIniFile ini("system.ini");
    try {
        ini.EraseSection("Zorv7");
        FAIL();
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), "Unable to write to system.ini");
    }
    // The file is still read-only, so the key cannot be removed; the read that follows finds its
    // value unchanged.
    EXPECT_NO_THROW(ini.DeleteKey("boot", "shell")) << "deleting a key reports nothing";
    EXPECT_EQ(ini.ReadString("boot", "shell", ""), "Explorer.exe");
}
