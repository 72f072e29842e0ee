/*
 * Scans a file line by line for the driver's file name.
 */
#include "uninstaller/inf_scan.h"

#include "platform/vcl/text_file_reader.h"
#include "uninstaller/constants.h"
#include "uninstaller/text.h"

namespace uninstaller {

bool InfReferencesDriver(const std::string& file) {
    vcl::TTextFileReader text(file);
    text.Reset();
    bool found = false;
    // Testing found first avoids another read after a match; an empty file gives false.
    while (!found && !text.Eof())
        found = ContainsText(text.ReadLn(), DriverFileName);
    text.Close();
    return found;
}

} // namespace uninstaller
