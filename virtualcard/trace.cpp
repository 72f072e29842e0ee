#include "virtualcard/trace.h"

#include <charconv>
#include <fcntl.h>
#include <unistd.h>

#include "platform/win/hex_digits.h"
#include "platform/win/machine.h"

namespace virtualcard {

namespace fs = std::filesystem;
using win::kHexDigits;

namespace {

constexpr std::size_t kTypicalLine = 256;

void AppendNumber(std::string& text, std::int64_t value) {
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, end);
}

} // namespace

void TraceLine::Key(std::string_view key) {
    if (fields_.empty())
        fields_.reserve(kTypicalLine);
    fields_ += ",\"";
    fields_ += key;
    fields_ += "\":";
}

TraceLine& TraceLine::Str(std::string_view key, std::string_view value) {
    Key(key);
    fields_ += '"';
    for (char c : value) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            fields_ += '\\';
            fields_ += c;
        } else if (byte < 0x20) {
            fields_ += "\\u00";
            fields_ += kHexDigits[byte >> 4];
            fields_ += kHexDigits[byte & 0xF];
        } else {
            fields_ += c;
        }
    }
    fields_ += '"';
    return *this;
}

TraceLine& TraceLine::Int(std::string_view key, std::int64_t value) {
    Key(key);
    AppendNumber(fields_, value);
    return *this;
}

TraceLine& TraceLine::Hex(std::string_view key, std::uint32_t value, int digits) {
    Key(key);
    fields_ += "\"0x";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        fields_ += kHexDigits[(value >> shift) & 0xF];
    fields_ += '"';
    return *this;
}

fs::path TraceFile(const fs::path& machineRoot) {
    return win::RunDir(machineRoot) / "zorv7.trace";
}

Trace::Trace(const fs::path& machineRoot)
    : page_(SharedPage::Open(machineRoot)), pid_(std::uint32_t(::getpid())) {
    traceFd_ = ::open(TraceFile(machineRoot).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
}

Trace::~Trace() {
    if (traceFd_ >= 0)
        ::close(traceFd_);
}

bool Trace::Lock() {
    return page_ && traceFd_ >= 0 && page_->Lock();
}

void Trace::Append(const TraceLine& line) {
    if (!Lock())
        return;
    std::string text;
    text.reserve(kTypicalLine + line.Fields().size());
    text += "{\"seq\":";
    AppendNumber(text, std::int64_t(++page_->TraceSeq()));
    text += ",\"pid\":";
    AppendNumber(text, pid_);
    text += line.Fields();
    text += "}\n";
    ssize_t written = ::write(traceFd_, text.data(), text.size());
    (void)written; // a trace that cannot be written is no reason to fail the driver call
    page_->Unlock();
}

void Trace::Clear() {
    if (!Lock())
        return;
    if (::ftruncate(traceFd_, 0) == 0)
        page_->TraceSeq() = 0;
    page_->Unlock();
}

} // namespace virtualcard
