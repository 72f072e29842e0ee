// run/zorv7.card: a page that every process of the machine maps, for what the virtual card's users must
// agree on without a system call: the trace's sequence number, file generation and size and the lines
// not yet written to the file (under a process-shared mutex, which the trace also holds while it
// writes) and the state's generation, which every writer of the state file raises.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <pthread.h>
#include <span>

namespace virtualcard {

class SharedPage {
public:
    // The page of a machine; nullptr when its run/ folder cannot be used.
    static std::shared_ptr<SharedPage> Open(const std::filesystem::path& machineRoot);
    ~SharedPage();
    SharedPage(const SharedPage&) = delete;
    SharedPage& operator=(const SharedPage&) = delete;

    // The mutex of the trace; false when it is unusable.
    bool Lock();
    void Unlock();
    // Only while locked.
    std::uint64_t& TraceSeq();
    std::uint64_t& TraceGeneration();   // raised whenever the trace file is replaced or emptied
    std::uint64_t& TraceBytes();        // the current trace file's size
    std::span<char> TracePendingRoom(); // lines waiting for the file, written by any process
    std::uint64_t& TracePendingBytes();
    std::int64_t& TraceLastWriteNs(); // steady clock of the last write to the file

    std::uint64_t StateGeneration() const;
    void RaiseStateGeneration();

private:
    struct Layout {
        std::uint64_t magic;
        pthread_mutex_t mutex;
        std::uint64_t traceSeq;
        std::uint64_t traceGeneration;
        std::uint64_t traceBytes;
        std::uint64_t tracePendingBytes;
        std::int64_t traceLastWriteNs;
        char tracePending[64 * 1024];
        std::uint64_t stateGeneration; // through std::atomic_ref
    };
    explicit SharedPage(Layout* layout) : layout_(layout) {}

    Layout* layout_;
};

} // namespace virtualcard
