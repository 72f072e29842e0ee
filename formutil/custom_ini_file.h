// A sectioned key/value store, used through its string, integer and Boolean reads and writes. A read
// gives the default when the section or the key is missing.
#pragma once

#include <string>

namespace formutil {

class TCustomIniFile {
public:
    TCustomIniFile() = default;
    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;
    virtual ~TCustomIniFile() = default;

    virtual std::string ReadString(const std::string& section, const std::string& ident,
                                   const std::string& defaultValue) = 0;
    virtual void WriteString(const std::string& section, const std::string& ident,
                             const std::string& value) = 0;
    virtual int ReadInteger(const std::string& section, const std::string& ident, int defaultValue) = 0;
    virtual void WriteInteger(const std::string& section, const std::string& ident, int value) = 0;
    // Stored as "0" or "1"; read as an integer, true when not 0.
    virtual bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue) {
        return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
    }
    virtual void WriteBool(const std::string& section, const std::string& ident, bool value) {
        WriteString(section, ident, value ? "1" : "0");
    }
};

} // namespace formutil
