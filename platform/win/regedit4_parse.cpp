/*
 * Reads REGEDIT4 text in layers: Lines cuts physical lines, Parser decides what each one is and
 * joins continuations, and free functions parse key and value lines into a Section or ValueLine.
 * Errors come back as a message, and Parser adds the line number and records the first. Parse
 * checks the encoding and then runs a Parser once, since Run moves the document out. ParseHive
 * builds a key tree from that result and reports what a hive may not contain.
 */
#include <algorithm>

#include "platform/win/hex_digits.h"
#include "platform/win/paths.h"
#include "platform/win/regedit4.h"
#include "platform/win/registry.h"

namespace win::regedit4 {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kHeader = "REGEDIT4";

std::string_view TrimLeft(std::string_view s) {
    size_t i = s.find_first_not_of(kBlanks);
    return i == std::string_view::npos ? std::string_view() : s.substr(i);
}

std::string_view TrimRight(std::string_view s) {
    size_t i = s.find_last_not_of(kBlanks);
    return i == std::string_view::npos ? std::string_view() : s.substr(0, i + 1);
}

bool StartsNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualNoCase(s.substr(0, prefix.size()), prefix);
}

// 1 to maxDigits hex digits, the whole of s.
bool ParseHexNumber(std::string_view s, size_t maxDigits, DWORD& out) {
    // Callers allow at most 8 digits, so the shifts below cannot push bits out of a DWORD. "2a"
    // gives 2 * 16 + 10 = 42.
    if (s.empty() || s.size() > maxDigits)
        return false;
    out = 0;
    for (char c : s) {
        int d = HexDigitValue(c);
        if (d < 0)
            return false;
        out = out << 4 | DWORD(d);
    }
    return true;
}

bool IsUtf16(std::string_view text) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        return true;
    // Catches UTF-16 without a mark: an ASCII character there has exactly one zero byte, the
    // second in little-endian and the first in big-endian.
    return text.size() >= 2 && (text[0] == '\0') != (text[1] == '\0');
}

// Physical lines, CR of CRLF and trailing blanks removed; one line can be given back.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}

    bool Next(std::string_view& line) {
        if (pos_ >= text_.size())
            return false;
        prevPos_ = pos_;
        // The last line may have no LF; find then gives npos and min turns it into the text's
        // size. pos_ ends up one past the size, which the >= test above allows for.
        size_t end = std::min(text_.find('\n', pos_), text_.size());
        line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        ++number_;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Runs after the CR is gone, so blanks before the CR go too, and a backslash followed by
        // blanks still ends the line as a continuation.
        line = TrimRight(line);
        return true;
    }
    // Goes back exactly one line and only after a Next that returned true; prevPos_ remembers no
    // earlier start.
    void GiveBack() {
        pos_ = prevPos_;
        --number_;
    }
    int number() const { return number_; }

private:
    std::string_view text_;
    size_t pos_ = 0;
    size_t prevPos_ = 0;
    int number_ = 0;
};

// A quoted text at s[pos] with the escapes \\ and \"; pos ends after the closing quote.
bool ParseQuoted(std::string_view s, size_t& pos, std::string& out, std::string& error) {
    // s[pos] is the opening quote and is not looked at. pos moves only on success.
    for (size_t i = pos + 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            pos = i + 1;
            return true;
        }
        if (c == '\\') {
            // The size test comes first, so a backslash as the last character is an error and not
            // a read past the end.
            if (i + 1 == s.size() || (s[i + 1] != '\\' && s[i + 1] != '"')) {
                error = "unknown escape in a quoted text (only \\\\ and \\\" are known)";
                return false;
            }
            c = s[++i];
        }
        out += c;
    }
    error = "missing closing quote";
    return false;
}

bool ParseBytes(std::string_view s, std::vector<BYTE>& out, std::string& error) {
    s = TrimLeft(s);
    // Empty text is valid and gives empty data, which is how Format writes a value without bytes.
    while (!s.empty()) {
        size_t comma = s.find(',');
        // An empty token between two commas fails as a bad byte; only a comma with nothing after
        // it is let through.
        std::string_view token = TrimRight(TrimLeft(s.substr(0, comma)));
        DWORD byte = 0;
        if (!ParseHexNumber(token, 2, byte)) {
            error = "bad hex byte \"" + std::string(token.substr(0, 8)) + "\"";
            return false;
        }
        // Tested before the push, so data of exactly kMaxValueData bytes is accepted.
        if (out.size() == reg::kMaxValueData) {
            error = "value data longer than 1 MiB";
            return false;
        }
        out.push_back(BYTE(byte));
        // A trailing comma (before a continuation that was blank) is harmless.
        s = comma == std::string_view::npos ? std::string_view() : TrimLeft(s.substr(comma + 1));
    }
    return true;
}

bool ParseData(std::string_view s, ValueLine& out, std::string& error) {
    reg::Value& v = out.value;
    // Tested on the whole text; only the name and the remove flag then mean anything, and type and
    // data stay unset.
    if (s == "-") {
        out.remove = true;
        return true;
    }
    if (s.starts_with('"')) {
        std::string text;
        size_t pos = 0;
        if (!ParseQuoted(s, pos, text, error))
            return false;
        if (pos != s.size()) {
            error = "text after the closing quote";
            return false;
        }
        // Uses >= because the terminating zero added below counts towards the limit.
        if (text.size() >= reg::kMaxValueData) {
            error = "value data longer than 1 MiB";
            return false;
        }
        v.type = REG_SZ;
        v.data.assign(text.begin(), text.end());
        v.data.push_back(0);
        return true;
    }
    if (StartsNoCase(s, "dword:")) {
        DWORD n = 0;
        if (!ParseHexNumber(s.substr(6), 8, n)) {
            error = "bad dword (1 to 8 hex digits expected)";
            return false;
        }
        v.type = REG_DWORD;
        // Lowest byte first, the order FormatValue reads back: dword:0000002a is stored as 2a 00
        // 00 00.
        v.data = {BYTE(n), BYTE(n >> 8), BYTE(n >> 16), BYTE(n >> 24)};
        return true;
    }
    if (StartsNoCase(s, "hex:")) {
        v.type = REG_BINARY;
        return ParseBytes(s.substr(4), v.data, error);
    }
    if (StartsNoCase(s, "hex(")) {
        // For "hex(7):61" close is 5, so the type is the one character at 4 and the bytes start at
        // 7. "hex():" gives an empty number and is refused.
        size_t close = s.find("):");
        if (close == std::string_view::npos || !ParseHexNumber(s.substr(4, close - 4), 8, v.type)) {
            error = "bad hex(type) (1 to 8 hex digits expected)";
            return false;
        }
        return ParseBytes(s.substr(close + 2), v.data, error);
    }
    error = "unknown value data (expected \"text\", dword:, hex:, hex(n): or -)";
    return false;
}

// A value line with its continuations joined: name, '=', data.
bool ParseValue(std::string_view s, ValueLine& out, std::string& error) {
    // '@' leaves the name empty, which stands for the default value; a quoted empty name gives the
    // same result.
    size_t pos = 1; // after '@'
    if (s.starts_with('"')) {
        pos = 0;
        if (!ParseQuoted(s, pos, out.value.name, error))
            return false;
    }
    if (!reg::IsValidValueName(out.value.name)) {
        error = "value name with a control character or longer than 16383 characters";
        return false;
    }
    std::string_view rest = TrimLeft(s.substr(pos));
    if (!rest.starts_with('=')) {
        error = "missing '=' after the value name";
        return false;
    }
    return ParseData(TrimLeft(rest.substr(1)), out, error);
}

bool ParseSectionLine(std::string_view line, Section& out, std::string& error) {
    if (!line.ends_with(']')) {
        error = "key line without closing ']'";
        return false;
    }
    // The caller has seen a leading '[', so a line that also ends in ']' has at least two
    // characters. Only the final ']' closes the key; one inside a name is part of it.
    std::string_view inner = line.substr(1, line.size() - 2);
    if (inner.starts_with('-')) {
        out.remove = true;
        inner.remove_prefix(1);
    }
    // Each backslash starts one path element and the root is not counted, so their number is the
    // depth. Checking it first bounds the path before it is built.
    if (size_t(std::count(inner.begin(), inner.end(), '\\')) > reg::kMaxDepth) {
        error = "key deeper than 512 levels";
        return false;
    }
    size_t sep = inner.find('\\');
    out.root = inner.substr(0, sep);
    if (out.root.empty()) {
        error = "key line without a root key";
        return false;
    }
    // Each round drops the text up to the last separator found: for "R\A\B" the root is "R", then
    // "A" and "B" are added. A trailing backslash leaves an empty last name, which is checked like
    // the others.
    while (sep != std::string_view::npos) {
        inner.remove_prefix(sep + 1);
        sep = inner.find('\\');
        std::string_view name = inner.substr(0, sep);
        if (!reg::IsValidKeyName(name)) {
            error = "bad key name (empty, a control character, or longer than 255 characters)";
            return false;
        }
        out.path.emplace_back(name);
    }
    return true;
}

// Takes one line at a time and keeps the state between lines: the reading position, the result so
// far, and whether a key is open for values.
class Parser {
public:
    explicit Parser(std::string_view text) : lines_(text) {}

    Document Run() {
        std::string_view line;
        do {
            if (!lines_.Next(line))
                return std::move(doc_); // an empty file is an empty document
            line = TrimLeft(line);
        } while (line.empty());
        // Must match exactly, case included, apart from surrounding blanks. Only blank lines may
        // come before it; a comment there counts as a missing header.
        if (line != kHeader) {
            Fail(lines_.number(),
                 line == "Windows Registry Editor Version 5.00"
                     ? "a \"Windows Registry Editor Version 5.00\" file; only REGEDIT4 is read"
                     : "missing the REGEDIT4 header line");
            return std::move(doc_);
        }
        while (lines_.Next(line))
            Line(TrimLeft(line));
        return std::move(doc_);
    }

private:
    void Fail(int line, std::string message) {
        // Later problems are dropped, so one bad line that fails in several places keeps its first
        // message.
        if (!doc_.problem)
            doc_.problem = Problem{line, std::move(message)};
    }

    // Sound lines are short enough and hold no NUL byte.
    bool Sound(std::string_view line, int number) {
        if (line.find('\0') != std::string_view::npos)
            Fail(number, "NUL byte in a line");
        else if (line.size() > kMaxLineBytes)
            Fail(number, "line longer than 4 MiB");
        else
            return true;
        return false;
    }

    // A bad line that might have been a key line ends the current key: what follows it is not known
    // to belong there.
    void Line(std::string_view line) {
        int number = lines_.number();
        if (line.empty() || line.starts_with(';'))
            return;
        // Handled before inSection_ is cleared, so a bad value line costs only itself and later
        // values still reach the same key.
        if (line.starts_with('"') || line.starts_with('@'))
            return Value(line, number);
        inSection_ = false;
        if (!line.starts_with('['))
            return Fail(number, "not a key, value or comment line");
        // Comes after inSection_ is cleared, so the values below a rejected key line are not added
        // to the key before it.
        if (!Sound(line, number))
            return;
        Section section;
        section.line = number;
        std::string error;
        if (!ParseSectionLine(line, section, error))
            return Fail(number, error);
        doc_.sections.push_back(std::move(section));
        inSection_ = true;
    }

    void Value(std::string_view line, int number) {
        // number was taken before Join reads on, so a value that spans several lines is reported
        // at its first one.
        bool sound = Sound(line, number);
        std::string joined;
        if (line.ends_with('\\')) {
            // Join stands on the left of && so that it runs even when the first line is bad;
            // otherwise its continuation lines would be read as junk and end the key.
            sound = Join(line, joined, number) && sound;
            line = joined;
        }
        if (!sound)
            return;
        ValueLine value;
        value.line = number;
        std::string error;
        if (!ParseValue(line, value, error))
            return Fail(number, error);
        // Checked last, so a malformed line reports its own error first. Past this point
        // sections.back() is the open key, because inSection_ is set only after a push.
        if (!inSection_)
            return Fail(number, "value line outside a key");
        doc_.sections.back().values.push_back(std::move(value));
    }

    // Joins the continuation lines of a hex value. A following line that is no hex data is left to be
    // read on its own, so a broken value cannot swallow the next key.
    bool Join(std::string_view first, std::string& joined, int number) {
        joined = first.substr(0, first.size() - 1);
        bool sound = true;
        // Starts from the first line, whose backslash gets the loop going; after that each line's
        // own ending decides whether another follows.
        std::string_view next = first;
        while (next.ends_with('\\')) {
            if (!lines_.Next(next)) {
                Fail(number, "value continued past the end of the file");
                return false;
            }
            next = TrimLeft(next);
            // Headers, values, comments and blank lines all fail this test. The line goes back to
            // Lines so that Run reads it again under the same number.
            if (next.empty() || HexDigitValue(next.front()) < 0) {
                lines_.GiveBack();
                Fail(number, "value continued by a line that is not hex data");
                return false;
            }
            // Once something is wrong the loop goes on without adding text: the rest of the value
            // is used up, but joined stops growing.
            if (sound && joined.size() + next.size() > kMaxLineBytes) {
                Fail(lines_.number(), "line longer than 4 MiB");
                sound = false;
            }
            sound = sound && Sound(next, lines_.number());
            if (sound)
                joined += next.ends_with('\\') ? next.substr(0, next.size() - 1) : next;
        }
        return sound;
    }

    Lines lines_;
    Document doc_;
    // False before the first key and after a rejected key line or an unknown line; value lines are
    // then refused.
    bool inSection_ = false;
};

} // namespace

Document Parse(std::string_view text) {
    // Removed first, since the header comparison would fail with the mark in front of it.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    if (IsUtf16(text)) {
        Document doc;
        doc.problem = Problem{1, "UTF-16 text (a \"Windows Registry Editor Version 5.00\" file?); only "
                                 "REGEDIT4 text is read"};
        return doc;
    }
    return Parser(text).Run();
}

Hive ParseHive(std::string_view text, std::string_view rootName) {
    Document doc = Parse(text);
    Hive hive;
    hive.problem = std::move(doc.problem);
    auto note = [&](int line, std::string message) {
        if (!hive.problem || line < hive.problem->line)
            hive.problem = Problem{line, std::move(message)};
    };
    for (Section& section : doc.sections) {
        if (section.remove) {
            // The whole section is skipped, its values included, and reading goes on with the next
            // one.
            note(section.line, "key deletion in a hive file");
            continue;
        }
        if (!EqualNoCase(section.root, rootName)) {
            note(section.line, "key outside " + std::string(rootName));
            continue;
        }
        // Done before looking at the values, so a key line with no values below it still gets its
        // key.
        reg::Key& key = hive.root.Create(section.path);
        for (ValueLine& line : section.values) {
            if (line.remove)
                note(line.line, "value deletion in a hive file");
            else
                key.SetValue(line.value.name, line.value.type, std::move(line.value.data));
        }
    }
    return hive;
}

} // namespace win::regedit4
