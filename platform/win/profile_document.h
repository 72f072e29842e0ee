// The text of an ini file as the private-profile functions see it, and the edits they make.
//
// Reading rules: "[name]" starts a section (leading blanks allowed, text after "]" ignored);
// "key=value" is an entry; lines starting with ";" are comments. Names are compared without regard
// to ASCII case and the first match wins. Section and key names and values are trimmed of blanks,
// and a value loses one pair of matching surrounding quotes (" or '). Everything else is an
// unrelated line: kept, never listed.
//
// A line ends in CRLF, LF or a lone CR. Writing keeps every line that an edit does not touch byte for
// byte, with its own line end. New lines end in CRLF.
//
// Damaged files: the first Ctrl-Z (0x1A) ends the text, as for DOS text files; the bytes from it on
// are kept unchanged behind the text and new lines go before them. A line holding a NUL byte, or
// longer than kMaxLineBytes, counts as unrelated. A UTF-16 file (with its byte-order mark) is decoded
// for reading but is not editable, so a write can never garble it. A UTF-8 byte-order mark is kept.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win::ini {

inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

class Document {
public:
    static Document Parse(std::string_view bytes);

    // False for files that were decoded (UTF-16): they cannot be written back unchanged.
    bool Editable() const { return editable_; }
    // The file's bytes; only meaningful when Editable().
    std::string Serialize() const;

    // Every named section, in file order (duplicates included).
    std::vector<std::string> SectionNames() const;
    // The keys of the first section of that name, or nothing when there is no such section.
    std::optional<std::vector<std::string>> Keys(std::string_view section) const;
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Each returns whether the text changed.
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    bool EraseKey(std::string_view section, std::string_view key);
    bool EraseSection(std::string_view section);

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        std::string text; // without its line end
        std::string end;  // "\r\n", "\n", "\r", or "" for a last line without one
        Kind kind = Kind::Other;
        std::string name;        // trimmed section or key name
        std::size_t valueAt = 0; // for a key: where the value starts in text
    };
    static Line MakeLine(std::string text, std::string end);
    static std::vector<Line> SplitLines(std::string_view text);

    // Index of the header of the first section of that name, and one past its last line.
    std::optional<std::size_t> FindSection(std::string_view name) const;
    std::size_t SectionEnd(std::size_t header) const;
    std::optional<std::size_t> FindKey(std::size_t header, std::string_view key) const;
    // Inserts CRLF-ended lines at a position, first giving the line before it a line end if needed.
    void InsertLines(std::size_t at, const std::vector<std::string>& texts);

    std::string head_; // a UTF-8 byte-order mark
    std::vector<Line> lines_;
    std::string tail_; // from the first Ctrl-Z on
    bool editable_ = true;
};

} // namespace win::ini
