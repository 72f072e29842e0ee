/*
 * Tests file searches and line-by-line text reading on a temporary machine, whose Windows
 * directory is reached as C:\WINDOWS. The fixture fills its inf directory with files and one
 * directory, and each test searches or reads there through Windows paths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/vcl/exceptions.h"
#include "platform/vcl/file_search.h"
#include "platform/vcl/text_file_reader.h"
#include "platform/win/errors.h"
#include "tests/support/temp_machine.h"

using namespace vcl;
namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
protected:
    Files() {
        // A directory whose name fits the file patterns, so that only the attributes can keep it
        // out of a result.
        fs::create_directories(machine.windows() / "inf" / "oemdir.inf");
        for (const char* name : {"oem1.inf", "OEM2.INF", "other.inf", ".oem3.inf"})
            std::ofstream(machine.windows() / "inf" / name) << "x";
    }

    // Collects the names until a call returns something other than 0. That code must be the one
    // for no more files; another failure, such as a missing path, is reported by the check.
    std::vector<std::string> Found(const std::string& pattern, int attributes) {
        std::vector<std::string> names;
        TSearchRec search;
        int result = FindFirst(pattern, attributes, search);
        for (; result == 0; result = FindNext(search))
            names.push_back(search.Name);
        EXPECT_EQ(result, int(win::ERROR_NO_MORE_FILES));
        FindClose(search);
        return names;
    }

    zorvtest::TempMachine machine;
};

} // namespace

TEST_F(Files, FindReportsWhatTheAttributesAskFor) {
    // Leaves out directories, so oemdir.inf appears only with faAnyFile. The name .oem3.inf fits
    // *.inf but not oem*.inf because of its leading dot. Names match and sort without regard to
    // case.
    const int files = faReadOnly | faHidden | faSysFile | faArchive;
    EXPECT_EQ(Found("C:\\WINDOWS\\inf\\oem*.inf", files), (std::vector<std::string>{"oem1.inf", "OEM2.INF"}));
    EXPECT_EQ(Found("C:\\WINDOWS\\inf\\*.inf", files),
              (std::vector<std::string>{".oem3.inf", "oem1.inf", "OEM2.INF", "other.inf"}));
    EXPECT_EQ(Found("C:\\WINDOWS\\inf\\oem*.inf", faAnyFile),
              (std::vector<std::string>{"oem1.inf", "OEM2.INF", "oemdir.inf"}));
    TSearchRec search;
    EXPECT_EQ(FindFirst("C:\\WINDOWS\\missing\\*.inf", files, search), int(win::ERROR_PATH_NOT_FOUND));
}

TEST_F(Files, TextFilesEndAtCtrlZ) {
    // Binary mode keeps the line ends as written. Character 1A hex ends the text, so "last" is
    // still returned as a line without a line end, and what follows is not read. The literal is
    // split because the a of "after" would count as a hex digit.
    std::ofstream(machine.windows() / "inf" / "oem1.inf", std::ios::binary)
        << "[Version]\r\nDriver=Zorv7.DRV\nlast\x1A"
           "after\r\nmore";
    TTextFileReader file("C:\\WINDOWS\\inf\\oem1.inf");
    file.Reset();
    std::vector<std::string> lines;
    while (!file.Eof())
        lines.push_back(file.ReadLn());
    file.Close();
    EXPECT_EQ(lines, (std::vector<std::string>{"[Version]", "Driver=Zorv7.DRV", "last"}));
}

TEST_F(Files, AFileThatCannotBeReadRaisesTheInputOutputError) {
    // Constructing the reader does not touch the file; the error comes from Reset. As that failed,
    // the file is not open, and ReadLn raises as well.
    TTextFileReader file("C:\\WINDOWS\\inf\\none.inf");
    try {
        file.Reset();
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode(), 2);
        EXPECT_EQ(e.Message(), "File not found");
    }
    EXPECT_THROW(file.ReadLn(), EInOutError) << "not open";
}
