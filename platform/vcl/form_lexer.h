// The tokens of a form description. Strings are quoted pieces ('It''s') and character codes (#13#10,
// #$FC) written next to each other; a code above 127 is that character of Latin-1 (or Unicode above
// 255) and becomes UTF-8, as the quoted text already is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vcl {

enum class TTokenKind { End, Identifier, Integer, Float, String, Binary, Symbol };

struct TToken {
    TTokenKind kind = TTokenKind::End;
    std::string text; // identifier, string contents, binary hex digits, or the symbol
    std::int64_t integer = 0;
    double number = 0;
    int line = 1;
};

class TFormLexer {
public:
    TFormLexer(std::string_view text, std::string fileName);

    TToken Next();
    const std::string& FileName() const { return fileName_; }
    // Raises EParserError naming the file and the line.
    [[noreturn]] void Fail(int line, const std::string& what) const;

private:
    void SkipSpace();
    TToken ReadString();
    TToken ReadNumber();
    TToken ReadBinary();
    std::uint32_t ReadCharacterCode();
    char Peek(std::size_t ahead = 0) const;

    std::string_view text_;
    std::string fileName_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// UTF-8 of one code point.
std::string EncodeUtf8(std::uint32_t codePoint);

} // namespace vcl
