/*
 * Splits ini bytes into a head mark, classified lines and a tail, and puts them back together by
 * plain concatenation. Parse takes off the byte-order mark and the bytes from the first Ctrl-Z on,
 * then MakeLine decides once per line whether it is a header, a key or unrelated. Lookups and
 * edits work on indexes into lines_: FindSection gives a header, and FindKey and SectionEnd search
 * on from it. Edits that write text go back through MakeLine, so kind, name and valueAt agree with
 * the stored text. An index is stale once lines_ has grown or shrunk.
 */
#include "platform/win/profile_document.h"

#include <cstdint>

#include "platform/win/paths.h"

namespace win::ini {

namespace {

constexpr char kCtrlZ = '\x1A';
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The lead byte carries the top bits and each later byte six more, so 0x20AC becomes E2 82 AC.
// DecodeUtf16 has replaced lone surrogates before it calls this.
void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// UTF-16 after its byte-order mark, as UTF-8; unpaired surrogates become U+FFFD and an odd last
// byte is dropped.
std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    auto unit = [&](std::size_t i) -> std::uint32_t {
        auto a = static_cast<unsigned char>(bytes[2 + 2 * i]);
        auto b = static_cast<unsigned char>(bytes[3 + 2 * i]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    // Parse has matched a two-byte mark before calling, so the subtraction cannot wrap below zero.
    std::size_t units = (bytes.size() - 2) / 2;
    std::string out;
    for (std::size_t i = 0; i < units; ++i) {
        std::uint32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of i uses
            // up the low half, which would otherwise be read again and come out as U+FFFD.
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace

Document::Line Document::MakeLine(std::string text, std::string end) {
    Line line;
    line.text = std::move(text);
    line.end = std::move(end);
    std::string_view t = line.text;
    // Returning early leaves kind at Other: the line is still serialized, but no lookup can match
    // it.
    if (t.size() > kMaxLineBytes || t.find('\0') != std::string_view::npos)
        return line;
    std::string_view trimmed = Trim(t);
    if (trimmed.empty() || trimmed.front() == ';')
        return line;
    if (trimmed.front() == '[') {
        std::size_t close = trimmed.find(']');
        // Without a ']' the line stays unrelated even if it holds a '='. "[]" is a header with an
        // empty name: it ends the section before it, though SectionNames leaves it out.
        if (close != std::string_view::npos) {
            line.kind = Kind::Section;
            line.name = Trim(trimmed.substr(1, close - 1));
        }
        return line;
    }
    // Searched in the untrimmed text because valueAt has to index line.text: "  key = 5" has its
    // '=' at 6, so valueAt is 7. Only the first '=' splits; later ones belong to the value.
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos || Trim(t.substr(0, eq)).empty())
        return line;
    line.kind = Kind::Key;
    line.name = Trim(t.substr(0, eq));
    line.valueAt = eq + 1;
    return line;
}

// A line end at the very end of the text adds no empty line after it, and only the last line can
// get an empty end.
std::vector<Document::Line> Document::SplitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t endAt = text.find_first_of("\r\n", pos);
        if (endAt == std::string_view::npos) {
            lines.push_back(MakeLine(std::string(text.substr(pos)), ""));
            break;
        }
        // CRLF is taken as one line end; counted as two, it would put an empty line after every
        // CRLF line.
        std::size_t next = endAt + (text.substr(endAt, 2) == "\r\n" ? 2 : 1);
        lines.push_back(MakeLine(std::string(text.substr(pos, endAt - pos)),
                                 std::string(text.substr(endAt, next - endAt))));
        pos = next;
    }
    return lines;
}

Document Document::Parse(std::string_view bytes) {
    Document doc;
    // Lives as long as the function because bytes becomes a view of it, and SplitLines copies from
    // that view at the end.
    std::string decoded;
    bool le = bytes.starts_with("\xFF\xFE"), be = bytes.starts_with("\xFE\xFF");
    if (le || be) {
        decoded = DecodeUtf16(bytes, be);
        bytes = decoded;
        doc.editable_ = false;
    } else if (bytes.starts_with(kUtf8Bom)) {
        doc.head_ = kUtf8Bom;
        bytes.remove_prefix(kUtf8Bom.size());
    }
    // Searched after decoding, so a UTF-16 file is cut at Ctrl-Z too. tail_ has to be taken before
    // bytes is shortened.
    if (std::size_t eof = bytes.find(kCtrlZ); eof != std::string_view::npos) {
        doc.tail_ = bytes.substr(eof);
        bytes = bytes.substr(0, eof);
    }
    doc.lines_ = SplitLines(bytes);
    return doc;
}

std::string Document::Serialize() const {
    std::string out = head_;
    for (const Line& line : lines_)
        out += line.text + line.end;
    return out + tail_;
}

std::vector<std::string> Document::SectionNames() const {
    std::vector<std::string> names;
    for (const Line& line : lines_)
        if (line.kind == Kind::Section && !line.name.empty())
            names.push_back(line.name);
    return names;
}

std::optional<std::size_t> Document::FindSection(std::string_view name) const {
    name = Trim(name);
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && EqualNoCase(lines_[i].name, name))
            return i;
    return std::nullopt;
}

// The range runs up to the next header or the end of the file, so comments and blank lines above
// the next header belong to this section.
std::size_t Document::SectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Section)
        ++i;
    return i;
}

std::optional<std::size_t> Document::FindKey(std::size_t header, std::string_view key) const {
    key = Trim(key);
    for (std::size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
        if (lines_[i].kind == Kind::Key && EqualNoCase(lines_[i].name, key))
            return i;
    return std::nullopt;
}

std::optional<std::vector<std::string>> Document::Keys(std::string_view section) const {
    auto header = FindSection(section);
    if (!header)
        return std::nullopt;
    std::vector<std::string> keys;
    for (std::size_t i = *header + 1, end = SectionEnd(*header); i < end; ++i)
        if (lines_[i].kind == Kind::Key)
            keys.push_back(lines_[i].name);
    return keys;
}

std::optional<std::string> Document::Value(std::string_view section, std::string_view key) const {
    auto header = FindSection(section);
    auto at = header ? FindKey(*header, key) : std::nullopt;
    if (!at)
        return std::nullopt;
    std::string_view value = Trim(std::string_view(lines_[*at].text).substr(lines_[*at].valueAt));
    // The size test keeps a lone quote from matching itself as a pair. Blanks inside the quotes
    // survive, since trimming comes first.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

void Document::InsertLines(std::size_t at, const std::vector<std::string>& texts) {
    // Otherwise the first new line would be glued to an unterminated last line: "a=1" plus "b=2"
    // would read as "a=1b=2".
    if (at > 0 && lines_[at - 1].end.empty())
        lines_[at - 1].end = "\r\n";
    std::vector<Line> added;
    for (const std::string& text : texts)
        added.push_back(MakeLine(text, "\r\n"));
    lines_.insert(lines_.begin() + std::ptrdiff_t(at), added.begin(), added.end());
}

bool Document::Set(std::string_view section, std::string_view key, std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    std::string entry = std::string(key) + "=" + std::string(value);
    auto header = FindSection(section);
    if (!header) {
        std::vector<std::string> texts;
        if (!lines_.empty() && !Trim(lines_.back().text).empty())
            texts.emplace_back(); // a blank line between sections, as Windows writes them
        texts.push_back("[" + std::string(section) + "]");
        texts.push_back(std::move(entry));
        InsertLines(lines_.size(), texts);
        return true;
    }
    if (auto at = FindKey(*header, key)) {
        Line& line = lines_[*at];
        // Keeps the key's spelling, indentation and '=' but replaces the blanks after it: setting
        // 2 on "Key = 1" gives "Key =2". The comparison is on raw text, so a difference in blanks
        // or quotes alone counts as a change.
        std::string text = line.text.substr(0, line.valueAt) + std::string(value);
        if (text == line.text)
            return false;
        line = MakeLine(std::move(text), line.end);
        return true;
    }
    // The new entry goes after the section's last key, or right below the header if it has none,
    // so blank lines before the next header stay there. With [A], k=1, an empty line and [B] at
    // indexes 0 to 3, at becomes 2.
    std::size_t at = *header + 1;
    for (std::size_t i = at, end = SectionEnd(*header); i < end; ++i)
        if (lines_[i].kind == Kind::Key)
            at = i + 1;
    InsertLines(at, {entry});
    return true;
}

bool Document::EraseKey(std::string_view section, std::string_view key) {
    auto header = FindSection(section);
    auto at = header ? FindKey(*header, key) : std::nullopt;
    if (!at)
        return false;
    // Only the first match goes; a later duplicate in the same section is what Value finds from
    // then on.
    lines_.erase(lines_.begin() + std::ptrdiff_t(*at));
    return true;
}

bool Document::EraseSection(std::string_view section) {
    auto header = FindSection(section);
    if (!header)
        return false;
    // Takes the section's comments and blank lines along. A later section of the same name stays
    // and becomes the one that lookups find.
    lines_.erase(lines_.begin() + std::ptrdiff_t(*header),
                 lines_.begin() + std::ptrdiff_t(SectionEnd(*header)));
    return true;
}

} // namespace win::ini
