/*
 * Maps removal error codes to the texts shown to the user, and builds the exception that carries
 * such a text under a common heading.
 */
#include "uninstaller/remove_error.h"

namespace uninstaller {

// Only code 1 and kDamagedRegistry use name. A code without a case, such as 9, gives "Code: 9".
std::string RemoveErrorText(std::int32_t code, const std::string& name) {
    switch (code) {
    case 1:
        return "Could not remove registry entry " + name + ".";
    case 2:
        return "Could not remove all driver files. This is not critical because this files will be "
               "overwritten by new driver files.";
    case 3:
        return "Could not update \"system.ini\".";
    case 4:
        return "Could not update \"control.ini\".";
    case 5:
        return "Could not delete .inf file(s).";
    case kDamagedRegistry:
        return "The registry is damaged (" + name +
               ") and was left as it is. Repair the file or restore it from a backup, then run this program "
               "again.";
    default:
        return "Code: " + std::to_string(code);
    }
}

// The base class is built before the Code member, so the text is made from the parameter.
ERemoveError::ERemoveError(std::int32_t code, const std::string& name)
    : vcl::Exception("Error while removing Zorv 7 components.\r\n" + RemoveErrorText(code, name)),
      Code(code) {}

} // namespace uninstaller
