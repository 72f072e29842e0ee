#include "virtualcard/trace.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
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

fs::path OldTraceFile(const fs::path& machineRoot) {
    return win::RunDir(machineRoot) / "zorv7.trace.1";
}

Trace::Trace(const fs::path& machineRoot)
    : file_(TraceFile(machineRoot)), oldFile_(OldTraceFile(machineRoot)),
      page_(SharedPage::Open(machineRoot)), pid_(std::uint32_t(::getpid())) {}

Trace::~Trace() {
    if (traceFd_ >= 0)
        ::close(traceFd_);
}

bool Trace::Lock() {
    if (!page_ || !page_->Lock())
        return false;
    struct stat open {
    }, named{};
    bool current = traceFd_ >= 0 && ::fstat(traceFd_, &open) == 0 && ::stat(file_.c_str(), &named) == 0 &&
                   open.st_dev == named.st_dev && open.st_ino == named.st_ino;
    if (!current) {
        if (traceFd_ >= 0)
            ::close(traceFd_);
        traceFd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    }
    if (traceFd_ < 0)
        page_->Unlock();
    return traceFd_ >= 0;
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
    // A trace that cannot be written is no reason to fail the driver call.
    if (::write(traceFd_, text.data(), text.size()) == ssize_t(text.size())) {
        struct stat st {};
        if (::fstat(traceFd_, &st) == 0 && std::uint64_t(st.st_size) >= kTraceRotateBytes) {
            ::rename(file_.c_str(), oldFile_.c_str()); // the next writer opens a new file
        }
    }
    page_->Unlock();
}

void Trace::Clear() {
    if (!Lock())
        return;
    if (::ftruncate(traceFd_, 0) == 0 && (::unlink(oldFile_.c_str()) == 0 || errno == ENOENT))
        page_->TraceSeq() = 0;
    page_->Unlock();
}

std::string Trace::Text() {
    bool locked = Lock();
    std::string text;
    for (const fs::path& file : {oldFile_, file_}) {
        std::ifstream in(file, std::ios::binary);
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (locked)
        page_->Unlock();
    return text;
}

} // namespace virtualcard
