// Reading a text file line by line, as the runtime library's text files do: lines end at CR LF, LF
// or CR, and a Ctrl-Z character ends the file. Failures raise EInOutError with the system's error code.
#pragma once

#include <string>

namespace vcl {

class TTextFileReader {
public:
    explicit TTextFileReader(std::string fileName) : fileName_(std::move(fileName)) {}

    // Opens the file for reading (EInOutError when it cannot be read).
    void Reset();
    bool Eof() const;
    // The next line without its end; "" at the end of the file. EInOutError when the file is not open.
    std::string ReadLn();
    void Close();

private:
    std::string fileName_;
    std::string text_;
    std::size_t position_ = 0;
    bool open_ = false;
};

} // namespace vcl
