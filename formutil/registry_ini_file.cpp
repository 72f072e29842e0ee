/*
 * Keeps strings and integers as registry values, opening a section's subkey anew for each
 * operation and closing it at the end. Reads fetch the raw bytes with their type and convert by
 * that type. Integer writes look at the stored type first, so a value held as text stays text.
 * Booleans go through the base class, which writes them as strings and reads them as integers, so
 * the integer read has to understand both forms.
 */
#include "formutil/registry_ini_file.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/vcl/exceptions.h"
#include "platform/win/errors.h"
#include "platform/win/registry.h"

namespace formutil {

namespace {

constexpr win::LONG kSuccess = win::LONG(win::ERROR_SUCCESS);

[[noreturn]] void InvalidType(const std::string& ident) {
    throw vcl::ERegistryException("Invalid data type for '" + ident + "'");
}

struct RawValue {
    win::DWORD type = 0;
    std::vector<win::BYTE> data;
};

// Asks twice: without a buffer for type and size, then for the data. A failure of the first call
// counts as a missing value; a failure of the second raises, for instance when the value grew in
// between and no longer fits.
std::optional<RawValue> QueryValue(win::HKEY key, const std::string& ident) {
    RawValue value;
    win::DWORD size = 0;
    if (win::RegQueryValueExA(key, ident.c_str(), nullptr, &value.type, nullptr, &size) != kSuccess)
        return std::nullopt;
    value.data.resize(size);
    if (win::RegQueryValueExA(key, ident.c_str(), nullptr, &value.type, value.data.data(), &size) != kSuccess)
        throw vcl::ERegistryException("Failed to get data for '" + ident + "'");
    // The second call reports the bytes really delivered, which may be fewer than announced.
    value.data.resize(size);
    return value;
}

// An expandable string counts as text, but its variables are left unexpanded.
bool IsString(const RawValue& value) {
    return value.type == win::REG_SZ || value.type == win::REG_EXPAND_SZ;
}

// The stored bytes may or may not include a terminating zero, so the text ends at the first zero
// or else at the last byte.
std::string TextOf(const RawValue& value) {
    std::string text(value.data.begin(), value.data.end());
    if (auto end = text.find('\0'); end != std::string::npos)
        text.resize(end);
    return text;
}

// The whole text must be a decimal number within int: "-3" gives -3, while "12a", " 12", "+5", an
// empty text and 3000000000 give nothing.
std::optional<int> DecimalOf(const std::string& text) {
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return number;
}

} // namespace

// A section's subkey for one operation: opened for reading (absent when missing) or created for
// writing; closed when the operation ends.
class TRegistryIniFile::TSectionKey {
public:
    TSectionKey(win::HKEY store, const std::string& section, bool forWriting) {
        if (!store)
            return;
        if (forWriting)
            win::RegCreateKeyExA(store, section.c_str(), 0, nullptr, win::REG_OPTION_NON_VOLATILE,
                                 win::KEY_ALL_ACCESS, nullptr, &key_, nullptr);
        else
            win::RegOpenKeyExA(store, section.c_str(), 0, win::KEY_READ, &key_);
    }
    ~TSectionKey() {
        if (key_)
            win::RegCloseKey(key_);
    }
    // Not copyable, as two objects would close the same handle.
    TSectionKey(const TSectionKey&) = delete;
    TSectionKey& operator=(const TSectionKey&) = delete;

    win::HKEY Get() const { return key_; }
    // The size is in bytes and for strings includes the terminating zero.
    void Set(const std::string& ident, win::DWORD type, const void* data, win::DWORD size) const {
        if (!key_ || win::RegSetValueExA(key_, ident.c_str(), 0, type, static_cast<const win::BYTE*>(data),
                                         size) != kSuccess)
            throw vcl::ERegistryException("Failed to set data for '" + ident + "'");
    }

private:
    win::HKEY key_;
};

// The handle stays open for the life of the object; null marks a failed opening, which the
// destructor tests.
TRegistryIniFile::TRegistryIniFile(const std::string& fileName) : fileName_(fileName) {
    // A store that cannot be opened reads as empty; writing to it raises.
    if (win::RegCreateKeyExA(win::HKEY_CURRENT_USER, fileName.c_str(), 0, nullptr,
                             win::REG_OPTION_NON_VOLATILE, win::KEY_ALL_ACCESS, nullptr, &key_,
                             nullptr) != kSuccess)
        key_ = nullptr;
}

TRegistryIniFile::~TRegistryIniFile() {
    if (key_)
        win::RegCloseKey(key_);
}

std::string TRegistryIniFile::ReadString(const std::string& section, const std::string& ident,
                                         const std::string& defaultValue) {
    TSectionKey key(key_, section, false);
    if (!key.Get())
        return defaultValue;
    auto value = QueryValue(key.Get(), ident);
    if (!value)
        return defaultValue;
    // A number stored as a DWORD is not turned into text here; it raises.
    if (!IsString(*value))
        InvalidType(ident);
    return TextOf(*value);
}

void TRegistryIniFile::WriteString(const std::string& section, const std::string& ident,
                                   const std::string& value) {
    TSectionKey key(key_, section, true);
    // Replaces a value of any type by a string; "on" is stored as 3 bytes.
    key.Set(ident, win::REG_SZ, value.c_str(), win::DWORD(value.size() + 1));
}

int TRegistryIniFile::ReadInteger(const std::string& section, const std::string& ident, int defaultValue) {
    TSectionKey key(key_, section, false);
    if (!key.Get())
        return defaultValue;
    auto value = QueryValue(key.Get(), ident);
    if (!value)
        return defaultValue;
    // Booleans arrive here too, as the text "0" or "1".
    if (IsString(*value))
        return DecimalOf(TextOf(*value)).value_or(defaultValue);
    // The size is checked as well, so the copy below cannot read past the data.
    if (value->type != win::REG_DWORD || value->data.size() != sizeof(win::DWORD))
        InvalidType(ident);
    win::DWORD number = 0;
    std::memcpy(&number, value->data.data(), sizeof(number));
    return int(number);
}

void TRegistryIniFile::WriteInteger(const std::string& section, const std::string& ident, int value) {
    TSectionKey key(key_, section, true);
    auto existing = key.Get() ? QueryValue(key.Get(), ident) : std::nullopt;
    // Writing 12 over the text "7" stores the text "12". A missing value or one of another type
    // becomes a DWORD.
    if (existing && IsString(*existing)) {
        std::string text = std::to_string(value);
        key.Set(ident, win::REG_SZ, text.c_str(), win::DWORD(text.size() + 1));
        return;
    }
    // A negative number keeps its bits: -1 is stored as 0xFFFFFFFF and ReadInteger turns it back
    // into -1.
    win::DWORD number = win::DWORD(value);
    key.Set(ident, win::REG_DWORD, &number, sizeof(number));
}

} // namespace formutil
