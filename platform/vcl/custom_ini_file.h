// Sectioned key/value stores: ini files and their form in the registry. Integers and Booleans are
// kept through the strings unless a store knows better.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/vcl/string_list.h"

namespace vcl {

class TCustomIniFile {
public:
    explicit TCustomIniFile(std::string fileName) : fileName_(std::move(fileName)) {}
    virtual ~TCustomIniFile() = default;
    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;

    const std::string& FileName() const { return fileName_; }

    virtual std::string ReadString(const std::string& section, const std::string& ident,
                                   const std::string& defaultValue) = 0;
    virtual void WriteString(const std::string& section, const std::string& ident,
                             const std::string& value) = 0;
    // The decimal (or "$"/"0x" hexadecimal) number of the string; the default when it does not convert.
    virtual int ReadInteger(const std::string& section, const std::string& ident, int defaultValue);
    virtual void WriteInteger(const std::string& section, const std::string& ident, int value);
    // Read as an integer (default 0 or 1), true when not 0.
    bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue);
    // Written as the string "0" or "1".
    void WriteBool(const std::string& section, const std::string& ident, bool value);
    virtual void ReadSections(TStringList& sections) = 0;
    // The keys of a section.
    virtual void ReadSection(const std::string& section, TStringList& keys) = 0;
    virtual void EraseSection(const std::string& section) = 0;
    virtual void DeleteKey(const std::string& section, const std::string& ident) = 0;
    bool SectionExists(const std::string& section);
    bool ValueExists(const std::string& section, const std::string& ident);

private:
    std::string fileName_;
};

// The number a string holds, as the library's number conversion reads it (leading blanks, a sign,
// decimal, or hexadecimal after "$" or "0x"), or nothing.
std::optional<int> StrToIntOpt(std::string_view text);
// The number a string holds in decimal, or nothing: no blanks, no "+", no hexadecimal. The registry
// store reads its strings so.
std::optional<int> ParseDecimal(std::string_view text);

} // namespace vcl
