/*
 * Decides which host program a machine file starts, and writes the stubs that name one.
 * ProgramForMachineFile opens the file once and takes its type, text and execute bit from that
 * descriptor, so the tests concern the same file even if its name is replaced meanwhile. A stub is
 * looked for first, then the execute bit; the extension just selects the error.
 */
#include "platform/win/process_start.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/errors.h"
#include "platform/win/machine.h"
#include "platform/win/paths.h"
#include "platform/win/shell_execute.h"

namespace win {

namespace {

// The program a stub names: nothing when the file is no stub, "" for a stub without a valid name.
std::optional<std::string> StubProgram(int fd) {
    std::array<char, 256> head{};
    ssize_t n = ::read(fd, head.data(), head.size());
    // A failed read counts as empty text, and so as no stub.
    std::string_view text(head.data(), n > 0 ? size_t(n) : 0);
    if (!text.starts_with(kProgramStubTag))
        return std::nullopt;
    text.remove_prefix(kProgramStubTag.size());
    // Without a line end, find gives npos and the rest of the text is the name. A carriage return
    // before the line end is dropped below.
    text = text.substr(0, text.find('\n'));
    if (text.ends_with('\r'))
        text.remove_suffix(1);
    // The name is joined to HostProgramDir(), and a "/" or ".." in it would lead out of that
    // folder.
    bool plainName = !text.empty() && text != "." && text != ".." &&
                     text.find('/') == std::string_view::npos && text.find('\0') == std::string_view::npos;
    return plainName ? std::string(text) : "";
}

bool IsProgramName(const std::filesystem::path& file) {
    std::string extension = ToLowerAscii(file.extension().string());
    for (const char* program : {".exe", ".com", ".bat", ".cmd", ".pif", ".scr"})
        if (extension == program)
            return true;
    return false;
}

} // namespace

bool CreateProgramStub(const std::filesystem::path& hostFile, std::string_view programName) {
    std::ofstream out(hostFile, std::ios::binary | std::ios::trunc);
    out << kProgramStubTag << programName << '\n';
    // Flushing here brings a late write error into the result. If the open failed, the stream is
    // already in a failed state and the result is false.
    return bool(out.flush());
}

ProgramToRun ProgramForMachineFile(const std::filesystem::path& hostFile) {
    // O_NONBLOCK keeps the open from hanging on a pipe without a writer, O_NOFOLLOW makes it fail
    // on a link, and O_CLOEXEC keeps the descriptor out of started programs.
    int fd = ::open(hostFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {ERROR_ACCESS_DENIED, {}};
    struct stat st {};
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    auto stub = regular ? StubProgram(fd) : std::nullopt;
    ::close(fd);
    if (!regular)
        return {SE_ERR_NOASSOC, {}};
    // Tested before the execute bit, so a stub marked executable still runs the program it names.
    if (stub)
        return stub->empty() ? ProgramToRun{ERROR_BAD_FORMAT, {}}
                             : ProgramToRun{ERROR_SUCCESS, HostProgramDir() / *stub};
    if (st.st_mode & S_IXUSR)
        return {ERROR_SUCCESS, hostFile};
    return {IsProgramName(hostFile) ? ERROR_BAD_FORMAT : SE_ERR_NOASSOC, {}};
}

} // namespace win
