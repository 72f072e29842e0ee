/*
 * Builds trace lines and appends them to a file that all processes of the machine share. TraceLine
 * formats the fields into a reused buffer; Trace::Append puts seq and pid in front and either
 * parks the line in the shared page or writes it at once, after the lines already parked. Lock
 * comes before each use of the page's counters or the file, because it also reopens the file when
 * another process has switched it. WriteToFiles does the writing and the switching, and the
 * delayed call flushes parked lines that no later call has carried out.
 */
#include "virtualcard/trace.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/win/hex_digits.h"
#include "platform/win/host_file.h"
#include "platform/win/machine.h"
#include "virtualcard/hex.h"

namespace virtualcard {

namespace fs = std::filesystem;
using win::kHexDigits;

namespace {

constexpr std::size_t kTypicalLine = 256;
constexpr auto kNameCheckInterval = std::chrono::seconds(1);
constexpr std::size_t kMaxDecimal = 20; // an int64 with its sign

// At most one spare buffer per thread. A second line alive on the same thread finds it taken, with
// capacity 0, and allocates its own; on destruction the larger buffer is kept.
thread_local TraceLine::Buffer spareLine;

std::int64_t Ns(std::chrono::nanoseconds span) {
    return span.count();
}

std::int64_t SteadyNs() {
    return Ns(std::chrono::steady_clock::now().time_since_epoch());
}

char* WriteNumber(char* out, std::int64_t value) {
    return std::to_chars(out, out + kMaxDecimal, value).ptr;
}

char* Write(char* out, std::string_view text) {
    return std::copy(text.begin(), text.end(), out);
}

} // namespace

TraceLine::TraceLine()
    : buffer_(std::move(spareLine.bytes)), capacity_(std::exchange(spareLine.capacity, 0)) {}

TraceLine::~TraceLine() {
    if (capacity_ > spareLine.capacity)
        spareLine = Buffer{std::move(buffer_), capacity_};
}

char* TraceLine::Key(std::string_view key, std::string_view valueStart, std::size_t value) {
    // The 4 is the comma, the two quotes and the colon. Int("card", 2) on an empty line asks for 0
    // + 4 + 4 + 0 + 20 = 28 bytes, so a line without a buffer gets kTypicalLine, 256.
    std::size_t needed = size_ + key.size() + 4 + valueStart.size() + value;
    if (needed > capacity_) {
        std::size_t capacity = std::max({needed, 2 * capacity_, kTypicalLine});
        auto grown = std::make_unique_for_overwrite<char[]>(capacity);
        std::copy_n(buffer_.get(), size_, grown.get());
        buffer_ = std::move(grown);
        capacity_ = capacity;
    }
    // Each field starts with a comma because Append puts seq and pid before them. size_ does not
    // count the new text until End is called.
    char* out = buffer_.get() + size_;
    *out++ = ',';
    *out++ = '"';
    out = Write(out, key);
    *out++ = '"';
    *out++ = ':';
    return Write(out, valueStart);
}

TraceLine& TraceLine::Str(std::string_view key, std::string_view value) {
    // Room for every character escaped as \u00XX, and the closing quote.
    char* out = Key(key, "\"", 6 * value.size() + 1);
    for (char c : value) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
            out = Write(out, "\\u00");
            *out++ = kHexDigits[byte >> 4];
            *out++ = kHexDigits[byte & 0xF];
        } else {
            if (c == '"' || c == '\\')
                *out++ = '\\';
            *out++ = c;
        }
    }
    *out++ = '"';
    End(out);
    return *this;
}

TraceLine& TraceLine::Int(std::string_view key, std::int64_t value) {
    End(WriteNumber(Key(key, {}, kMaxDecimal), value));
    return *this;
}

TraceLine& TraceLine::Hex(std::string_view key, std::uint32_t value, int digits) {
    char* out = Key(key, "\"0x", 9);
    // The clamp keeps the output within the 9 characters reserved, eight digits and a quote.
    // Digits above the width are dropped: 0x1234 with 3 digits starts at shift 8 and gives 234.
    for (int shift = 4 * (std::clamp(digits, 1, 8) - 1); shift >= 0; shift -= 4)
        *out++ = kHexDigits[(value >> shift) & 0xF];
    *out++ = '"';
    End(out);
    return *this;
}

TraceLine& TraceLine::Bytes(std::string_view key, std::span<const std::uint8_t> bytes) {
    char* out = WriteHexBytes(Key(key, "\"", 2 * bytes.size() + 1), bytes);
    *out++ = '"';
    End(out);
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
      page_(SharedPage::Open(machineRoot)), pid_(std::uint32_t(::getpid())),
      delayedWrite_(kTraceWriteDelay, [this] { WritePendingNow(); }) {}

Trace::~Trace() {
    // The delayed call uses traceFd_, so it is stopped before the last flush and the close.
    delayedWrite_.Stop();
    WritePendingNow();
    if (traceFd_ >= 0)
        ::close(traceFd_);
}

bool Trace::OpenFileIsNamed() {
    struct stat open {
    }, named{};
    return ::fstat(traceFd_, &open) == 0 && ::stat(file_.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool Trace::OpenCurrent() {
    if (traceFd_ >= 0)
        ::close(traceFd_);
    traceFd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    struct stat st {};
    if (traceFd_ < 0 || ::fstat(traceFd_, &st) != 0)
        return false;
    // The shared size is taken from the file itself, which corrects it after a switch or when the
    // file was removed by hand. The caller holds the page's mutex.
    page_->TraceBytes() = std::uint64_t(st.st_size);
    generation_ = page_->TraceGeneration();
    return true;
}

bool Trace::Lock() {
    if (!page_ || !page_->Lock())
        return false;
    // Another generation means that a process has renamed the file, and this descriptor still
    // leads to the renamed one.
    bool current = traceFd_ >= 0 && generation_ == page_->TraceGeneration();
    if (current) {
        auto now = std::chrono::steady_clock::now();
        if (now >= nextNameCheck_) {
            nextNameCheck_ = now + kNameCheckInterval;
            current = OpenFileIsNamed();
        }
    }
    if (!current && !OpenCurrent()) {
        page_->Unlock();
        return false;
    }
    return true;
}

void Trace::Append(const TraceLine& line) {
    if (!Lock())
        return;
    // The two labels take 7 characters each and the numbers at most 20 each, 54 in all, within
    // these 56 bytes.
    char head[2 * kMaxDecimal + 16];
    char* end = WriteNumber(Write(head, "{\"seq\":"), std::int64_t(++page_->TraceSeq()));
    end = WriteNumber(Write(end, ",\"pid\":"), pid_);
    text_.assign(head, end).append(line.Fields()).append("}\n");
    std::span<char> room = page_->TracePendingRoom();
    std::uint64_t& pending = page_->TracePendingBytes();
    // Flushing makes room and sets the last write time, so the new line usually waits in the
    // emptied room. A line larger than the whole room cannot wait and is written directly.
    if (pending + text_.size() > room.size())
        WritePending();
    // With the last write at 5.0 s, a line at 5.3 s waits and one at 6.0 s is written at once.
    bool quiet = SteadyNs() - page_->TraceLastWriteNs() >= Ns(kTraceWriteDelay);
    bool wait = !quiet && text_.size() <= room.size();
    if (wait) {
        std::memcpy(room.data() + pending, text_.data(), text_.size());
        pending += text_.size();
    } else {
        // Parked lines carry lower seq numbers, so they must reach the file first.
        WritePending();
        WriteToFiles(text_);
    }
    page_->Unlock();
    if (wait)
        delayedWrite_.Request();
}

void Trace::WritePending() {
    std::span<char> room = page_->TracePendingRoom();
    std::uint64_t& pending = page_->TracePendingBytes();
    // The count lives in shared memory, so it is capped at the room's size before it bounds the
    // view.
    WriteToFiles(std::string_view(room.data(), std::min<std::uint64_t>(pending, room.size())));
    pending = 0;
}

void Trace::WritePendingNow() {
    if (!Lock())
        return;
    WritePending();
    page_->Unlock();
}

void Trace::WriteToFiles(std::string_view lines) {
    if (lines.empty())
        return;
    page_->TraceLastWriteNs() = SteadyNs();
    std::uint64_t& bytes = page_->TraceBytes();
    while (!lines.empty()) {
        std::size_t cut = lines.size();
        // Once the file is at or over the bound, as after a failed rename, room is 0: one line is
        // written at a time and the rename is tried again after each.
        std::uint64_t room = kTraceRotateBytes > bytes ? kTraceRotateBytes - bytes : 0;
        if (room < lines.size()) { // the line holding the byte that reaches the bound is the file's last
            // With 100 bytes of room and lines of 60, 80 and 50 bytes, the search starts at index
            // 99 and finds the newline at 139. The first 140 bytes go to this file and the third
            // line opens the next.
            std::size_t end = lines.find('\n', room ? room - 1 : 0);
            cut = end == std::string_view::npos ? lines.size() : end + 1;
        }
        // A trace that cannot be written is no reason to fail the driver call.
        if (!win::host::WriteAll(traceFd_, lines.substr(0, cut)))
            return;
        bytes += cut;
        lines.remove_prefix(cut);
        if (bytes >= kTraceRotateBytes && ::rename(file_.c_str(), oldFile_.c_str()) == 0) {
            ++page_->TraceGeneration(); // every other writer opens the new file with its next line
            // This also resets the count that bytes refers to, so the next round measures its room
            // against the new file.
            if (!OpenCurrent())
                return;
        }
    }
}

void Trace::Clear() {
    if (!Lock())
        return;
    page_->TracePendingBytes() = 0;
    // Truncating keeps the same file, so other processes' descriptors still lead to it, and
    // O_APPEND puts their next line at its new end.
    if (::ftruncate(traceFd_, 0) == 0) {
        page_->TraceBytes() = 0;
        // seq restarts only when no old file remains; otherwise its numbers would appear twice in
        // the trace.
        if (::unlink(oldFile_.c_str()) == 0 || errno == ENOENT)
            page_->TraceSeq() = 0;
    }
    page_->Unlock();
}

std::string Trace::Text() {
    bool locked = Lock();
    if (locked)
        WritePending();
    std::string text;
    // A file that cannot be opened adds nothing. Without the lock the files are still read, but
    // waiting lines are not included.
    for (const fs::path& file : {oldFile_, file_}) {
        std::ifstream in(file, std::ios::binary);
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (locked)
        page_->Unlock();
    return text;
}

} // namespace virtualcard
