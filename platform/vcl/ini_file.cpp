/*
 * Maps ini operations onto the private-profile calls, where a null argument changes the meaning: a
 * null section lists sections, a null key lists or erases a whole section, and a null value
 * deletes a key. Each call names the file again, so no handle or cached content is kept here.
 */
#include "platform/vcl/ini_file.h"

#include "platform/vcl/exceptions.h"
#include "platform/win/profile.h"

namespace vcl {

void TIniFile::WriteError() const {
    throw EIniFileException("Unable to write to " + FileName());
}

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& defaultValue) {
    // The size includes the closing zero, so a value longer than 2047 characters comes back cut.
    char buffer[2048];
    win::DWORD length = win::GetPrivateProfileStringA(section.c_str(), ident.c_str(), defaultValue.c_str(),
                                                      buffer, sizeof(buffer), FileName().c_str());
    return std::string(buffer, length);
}

void TIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value) {
    if (!win::WritePrivateProfileStringA(section.c_str(), ident.c_str(), value.c_str(), FileName().c_str()))
        WriteError();
}

std::vector<std::string> TIniFile::ReadList(const char* section) {
    // A list that did not fit comes back cut, its length size - 2: try again with more room.
    for (win::DWORD size = 16384;; size *= 2) {
        std::vector<char> buffer(size);
        win::DWORD length =
            win::GetPrivateProfileStringA(section, nullptr, nullptr, buffer.data(), size, FileName().c_str());
        // The first round accepts up to 16381 characters; a length of 16382 may mean a cut list,
        // so it is read again with 32768.
        if (length + 2 >= size)
            continue;
        std::vector<std::string> names;
        // Each name ends with a zero, which the added 1 skips: for "A", zero, "BC", zero, the
        // names start at 0 and 2. A length of 0 gives an empty list.
        for (win::DWORD start = 0; start < length;) {
            std::string name(buffer.data() + start);
            start += win::DWORD(name.size()) + 1;
            names.push_back(std::move(name));
        }
        return names;
    }
}

void TIniFile::ReadSections(TStringList& sections) {
    sections.SetList(ReadList(nullptr));
}

void TIniFile::ReadSection(const std::string& section, TStringList& keys) {
    keys.SetList(ReadList(section.c_str()));
}

void TIniFile::EraseSection(const std::string& section) {
    if (!win::WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, FileName().c_str()))
        WriteError();
}

void TIniFile::DeleteKey(const std::string& section, const std::string& ident) {
    // The null value removes the key itself; writing an empty string through WriteString would
    // keep the key with an empty value.
    win::WritePrivateProfileStringA(section.c_str(), ident.c_str(), nullptr, FileName().c_str());
}

} // namespace vcl
