/*
 * Cuts the text of a form description into tokens, one for each call of Next. Next skips white
 * space, looks at one character and either builds the token itself or hands over to ReadString,
 * ReadNumber or ReadBinary. They share pos_, which stands on the first unread character, and
 * line_, which SkipSpace advances. Errors leave through Fail as exceptions, so a reader method
 * returns only complete tokens.
 */
#include "platform/vcl/form_lexer.h"

#include <cctype>
#include <limits>

#include "platform/vcl/exceptions.h"
#include "platform/win/hex_digits.h"

namespace vcl {

namespace {

// The cast matters: std::isalpha is undefined for negative values, which bytes of UTF-8 text can
// be where char is signed.
bool IsIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// The lead byte carries the high bits and each following byte six more. For 0xFC, 0xFC >> 6 is 3
// and the low six bits are 0x3C, giving the bytes C3 BC.
std::string EncodeUtf8(std::uint32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    return out;
}

// Only a view of the text is kept, so the caller's buffer must outlive the lexer.
TFormLexer::TFormLexer(std::string_view text, std::string fileName)
    : text_(text), fileName_(std::move(fileName)) {}

void TFormLexer::Fail(int line, const std::string& what) const {
    throw EParserError(fileName_ + ", line " + std::to_string(line) + ": " + what);
}

// Past the end this gives '\0', so callers can look ahead without checking; where a real end must
// be told from a zero byte, pos_ is compared with the size.
char TFormLexer::Peek(std::size_t ahead) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
}

void TFormLexer::SkipSpace() {
    while (pos_ < text_.size()) {
        char c = text_[pos_];
        // Only '\n' counts, so a "\r\n" pair is one line.
        if (c == '\n')
            ++line_;
        else if (c != ' ' && c != '\t' && c != '\r')
            return;
        ++pos_;
    }
}

TToken TFormLexer::Next() {
    SkipSpace();
    TToken token;
    token.line = line_;
    // The default token is End, and pos_ stays put, so further calls return End again.
    if (pos_ >= text_.size())
        return token;
    char c = text_[pos_];
    if (IsIdentStart(c)) {
        std::size_t start = pos_;
        while (IsIdentChar(Peek()))
            ++pos_;
        token.kind = TTokenKind::Identifier;
        token.text = std::string(text_.substr(start, pos_ - start));
        return token;
    }
    if (c == '\'' || c == '#')
        return ReadString();
    if (IsDigit(c) || c == '$')
        return ReadNumber();
    if (c == '{')
        return ReadBinary();
    if (std::string_view("=:[](),+-.<>").find(c) != std::string_view::npos) {
        ++pos_;
        token.kind = TTokenKind::Symbol;
        token.text = std::string(1, c);
        return token;
    }
    Fail(line_, std::string("unexpected character '") + c + "'");
}

std::uint32_t TFormLexer::ReadCharacterCode() {
    ++pos_; // '#'
    std::uint32_t code = 0;
    // Tells '#' without digits from a valid #0; both leave code at 0.
    bool any = false;
    if (Peek() == '$') {
        ++pos_;
        for (int digit; (digit = win::HexDigitValue(Peek())) >= 0; ++pos_, any = true)
            code = code * 16 + std::uint32_t(digit);
    } else {
        for (; IsDigit(Peek()); ++pos_, any = true)
            code = code * 10 + std::uint32_t(Peek() - '0');
    }
    if (!any || code > 0x10FFFF)
        Fail(line_, "invalid character code");
    return code;
}

// Joins adjacent pieces into one token: 'It''s'#13 gives It's and a carriage return. White space
// between pieces ends the token, so 'a' 'b' are two strings.
TToken TFormLexer::ReadString() {
    TToken token;
    token.kind = TTokenKind::String;
    token.line = line_;
    for (;;) {
        if (Peek() == '#') {
            token.text += EncodeUtf8(ReadCharacterCode());
        } else if (Peek() == '\'') {
            ++pos_;
            for (;;) {
                // Quoted text cannot cross a line end, so line_ needs no update in here.
                if (pos_ >= text_.size() || Peek() == '\n' || Peek() == '\r')
                    Fail(line_, "unterminated string");
                if (Peek() == '\'') {
                    if (Peek(1) != '\'')
                        break;
                    // Skips the first quote of a doubled pair; the second is then added as text.
                    ++pos_;
                }
                token.text += text_[pos_++];
            }
            ++pos_; // closing quote
        } else {
            return token;
        }
    }
}

TToken TFormLexer::ReadNumber() {
    TToken token;
    token.line = line_;
    token.kind = TTokenKind::Integer;
    constexpr std::int64_t limit = std::numeric_limits<std::uint32_t>::max();
    if (Peek() == '$') {
        ++pos_;
        bool any = false;
        for (int digit; (digit = win::HexDigitValue(Peek())) >= 0; ++pos_, any = true) {
            token.integer = token.integer * 16 + digit;
            // Checked after every digit, so the 64-bit sum stays far from overflowing. The largest
            // value accepted is 4294967295; a minus sign is a separate symbol.
            if (token.integer > limit)
                Fail(line_, "number out of range");
        }
        if (!any)
            Fail(line_, "hexadecimal digits expected");
        return token;
    }
    std::size_t start = pos_;
    while (IsDigit(Peek()))
        ++pos_;
    // The point needs a digit after it; otherwise the number ends as an integer and '.' becomes
    // the next symbol.
    if (Peek() == '.' && IsDigit(Peek(1))) {
        ++pos_;
        while (IsDigit(Peek()))
            ++pos_;
        token.kind = TTokenKind::Float;
        token.number = std::stod(std::string(text_.substr(start, pos_ - start)));
        return token;
    }
    for (std::size_t i = start; i < pos_; ++i) {
        token.integer = token.integer * 10 + (text_[i] - '0');
        if (token.integer > limit)
            Fail(line_, "number out of range");
    }
    return token;
}

// Collects the hex digits as text, not as bytes, and drops the white space and line breaks between
// them.
TToken TFormLexer::ReadBinary() {
    TToken token;
    token.kind = TTokenKind::Binary;
    token.line = line_;
    ++pos_; // '{'
    for (;;) {
        SkipSpace();
        // Reports the line of the opening brace, while a bad digit below is reported where it
        // stands.
        if (pos_ >= text_.size())
            Fail(token.line, "unterminated binary data");
        if (Peek() == '}') {
            ++pos_;
            return token;
        }
        if (win::HexDigitValue(Peek()) < 0)
            Fail(line_, "hexadecimal digits expected in binary data");
        token.text += text_[pos_++];
    }
}

} // namespace vcl
