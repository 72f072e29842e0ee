// run/zorv7.trace: every call the driver receives, one JSON object a line, appended by every process of
// the machine. "seq" is unique and increasing across the processes: a counter of the machine's shared
// page (shared_page.h), whose mutex is also held while the line is written, so the file is in seq order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "virtualcard/shared_page.h"

namespace virtualcard {

// The fields of a line after "seq" and "pid", in the order they are added.
class TraceLine {
public:
    TraceLine& Str(std::string_view key, std::string_view value);
    TraceLine& Int(std::string_view key, std::int64_t value);
    TraceLine& Hex(std::string_view key, std::uint32_t value, int digits = 8); // "0x0000ABCD"
    const std::string& Fields() const { return fields_; }

private:
    void Key(std::string_view key);
    std::string fields_;
};

class Trace {
public:
    explicit Trace(const std::filesystem::path& machineRoot);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Nothing is written when the machine's run/ folder cannot be used.
    void Append(const TraceLine& line);
    // Empties the trace; seq starts again at 1.
    void Clear();

private:
    bool Lock();

    int traceFd_ = -1;
    std::shared_ptr<SharedPage> page_;
    std::uint32_t pid_;
};

std::filesystem::path TraceFile(const std::filesystem::path& machineRoot);

} // namespace virtualcard
