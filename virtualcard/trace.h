// run/zorv7.trace: every call the driver receives, one JSON object a line, appended by every process of
// the machine. "seq" is unique and increasing across the processes: a counter of the machine's shared
// page (shared_page.h), whose mutex is also held while the line is written, so the file is in seq order.
//
// The trace is bounded: a line that takes the file to kTraceRotateBytes or more is its last one, and the
// file becomes run/zorv7.trace.1, replacing the one before. Lines are written and files switched under
// the same mutex, each line in one write, so every line is whole in exactly one of the two files.
//
// A line costs no system call while calls come in quickly: the first line after a quiet spell of
// kTraceWriteDelay is written at once; later ones wait in the shared page and reach the file together,
// at most kTraceWriteDelay later (a thread of the process that wrote them sees to it), or earlier when
// the room fills, a reader reads or a process ends its trace. Lines of a process killed meanwhile stay
// in the page for the next writer or reader. The file's size and generation live in the page too, so
// a process learns of another's switch without asking the file system; whether the name still leads
// to the open file (it may have been removed by hand) is checked once a second.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "virtualcard/delayed_call.h"
#include "virtualcard/shared_page.h"

namespace virtualcard {

inline constexpr std::uint64_t kTraceRotateBytes = 4u << 20;
inline constexpr std::chrono::milliseconds kTraceWriteDelay{1000};

// The fields of a line after "seq" and "pid", in the order they are added. A line is written for
// every driver call (160 a second while a manager meters four cards), so each field goes into the
// buffer in place, in one pass, instead of through a string's appends.
class TraceLine {
public:
    // A line takes its thread's spare buffer and gives it back, so tracing allocates only while
    // lines grow longer than before.
    TraceLine();
    ~TraceLine();
    TraceLine(const TraceLine&) = delete;
    TraceLine& operator=(const TraceLine&) = delete;

    TraceLine& Str(std::string_view key, std::string_view value);
    TraceLine& Int(std::string_view key, std::int64_t value);
    TraceLine& Hex(std::string_view key, std::uint32_t value, int digits = 8); // "0x0000ABCD", 1 to 8 digits
    TraceLine& Bytes(std::string_view key, std::span<const std::uint8_t> bytes); // "34120000"
    std::string_view Fields() const { return {buffer_.get(), size_}; }

    struct Buffer {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
    };

private:
    // Room for the key and then up to `value` characters: writes ,"key": and valueStart there and
    // returns where the value goes. End() takes the value's end.
    char* Key(std::string_view key, std::string_view valueStart, std::size_t value);
    void End(const char* end) { size_ = std::size_t(end - buffer_.get()); }

    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

class Trace {
public:
    explicit Trace(const std::filesystem::path& machineRoot);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Nothing is written when the machine's run/ folder cannot be used.
    void Append(const TraceLine& line);
    // Empties the trace, the old file too; seq starts again at 1.
    void Clear();
    // The trace's text, the old file's lines first; read under the mutex after writing the waiting
    // lines, so no switch falls in between and every line appended so far is there.
    std::string Text();

private:
    // Takes the mutex and makes sure the file written is the current one (another process may have
    // switched files). False, with the mutex not held, when either fails.
    bool Lock();
    bool OpenCurrent();
    bool OpenFileIsNamed();
    // Only while locked.
    void WritePending();
    void WriteToFiles(std::string_view lines); // switching files after the line that reaches the bound
    void WritePendingNow();                    // takes the mutex

    std::filesystem::path file_;
    std::filesystem::path oldFile_;
    int traceFd_ = -1;
    std::uint64_t generation_ = 0; // of the page's trace file when traceFd_ was opened
    std::chrono::steady_clock::time_point nextNameCheck_;
    std::string text_; // the line being written, kept for its capacity
    std::shared_ptr<SharedPage> page_;
    std::uint32_t pid_;
    DelayedCall delayedWrite_; // last member: its thread calls into the others
};

std::filesystem::path TraceFile(const std::filesystem::path& machineRoot);
std::filesystem::path OldTraceFile(const std::filesystem::path& machineRoot);

} // namespace virtualcard
