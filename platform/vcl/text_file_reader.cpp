/*
 * Reset loads the whole file into text_, and ReadLn then cuts lines from that copy by moving
 * position_ forward. Eof and ReadLn raise error 103 unless the file is open, and Close drops the
 * text.
 */
#include "platform/vcl/text_file_reader.h"

#include "platform/vcl/exceptions.h"
#include "platform/win/errors.h"
#include "platform/win/files_io.h"

namespace vcl {

namespace {

[[noreturn]] void InOutError(int code) {
    std::string message;
    switch (code) {
    case 2:
        message = "File not found";
        break;
    case 3:
        message = "Invalid filename";
        break;
    case 4:
        message = "Too many open files";
        break;
    case 5:
        message = "File access denied";
        break;
    case 103:
        message = "File not open";
        break;
    default:
        message = "I/O error " + std::to_string(code);
        break;
    }
    throw EInOutError(message, code);
}

} // namespace

void TTextFileReader::Reset() {
    auto text = win::ReadWholeFile(fileName_);
    if (!text)
        InOutError(int(win::GetLastError()));
    // Without a Ctrl-Z find returns npos, and substr then keeps the whole text.
    text_ = text->substr(0, text->find('\x1A'));
    position_ = 0;
    open_ = true;
}

bool TTextFileReader::Eof() const {
    if (!open_)
        InOutError(103);
    return position_ >= text_.size();
}

std::string TTextFileReader::ReadLn() {
    if (Eof())
        return "";
    std::size_t end = text_.find_first_of("\r\n", position_);
    if (end == std::string::npos)
        end = text_.size();
    std::string line = text_.substr(position_, end - position_);
    position_ = end;
    // CR LF counts as one break: in "a\r\nb" position_ goes from 1 to 3, where "b" starts. A lone
    // CR or LF, even as the last byte, moves it by one.
    if (position_ < text_.size())
        position_ += text_.compare(position_, 2, "\r\n") == 0 ? 2 : 1;
    return line;
}

void TTextFileReader::Close() {
    if (!open_)
        InOutError(103);
    open_ = false;
    text_.clear();
}

} // namespace vcl
