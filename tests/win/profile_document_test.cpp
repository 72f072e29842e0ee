/*
 * Pins down how INI text is parsed, listed, written back and edited. Each test runs a table: the
 * text is parsed into a Document, then queried or changed, and the result is compared with exact
 * bytes. Exactness matters because an edit must leave the rest of the file alone, down to line
 * ends, comments and bytes after a Ctrl-Z. UTF-16 text can be read, with values given back as
 * UTF-8, but it does not count as editable.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win/profile_document.h"

using win::ini::Document;
using namespace std::string_literals;

namespace {

// UTF-16 with a byte-order mark, from ASCII text plus optional raw code units.
std::string Utf16(const std::string& ascii, bool bigEndian, std::vector<unsigned> extraUnits = {}) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Each ASCII character becomes one 16-bit unit. Raw units such as surrogates are added after
    // them, because the text argument cannot express them.
    std::vector<unsigned> units(ascii.begin(), ascii.end());
    units.insert(units.end(), extraUnits.begin(), extraUnits.end());
    for (unsigned u : units) {
        // The unit 0xD83D splits into D8 and 3D, written in that order for big-endian and reversed
        // for little-endian.
        char hi = char(u >> 8), lo = char(u & 0xFF);
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

} // namespace

TEST(IniDocument, Lookup) {
    struct Case {
        std::string text;
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    // With "k=" in front, the line is exactly kMaxLineBytes long and still accepted. The cases
    // that add one more "x" exceed the limit: that line is ignored, while the line after it is
    // read normally.
    const std::string longValue(win::ini::kMaxLineBytes - 2, 'x');
    // The first match wins for sections and for keys, both compared without regard to case. Quotes
    // are removed only as a matching pair. A line holding a zero byte is skipped, while Ctrl-Z
    // ends the text. A header without its closing bracket starts no section. In UTF-16, the pair
    // D83D DE00 becomes one four-byte UTF-8 character, a lone DC00 becomes the replacement
    // character EF BF BD, and an odd last byte is dropped.
    const std::vector<Case> cases = {
        {"[Drivers]\r\nwave=zorv7.drv\r\n", "drivers", "WAVE", "zorv7.drv"},
        {"  [ Sec ] trailing\n\t key = value \t\n", "sec", "Key", "value"},
        {"[s]\nk=\n", "s", "k", ""},
        {"[s]\nk=\"  spaced  \"\n", "s", "k", "  spaced  "},
        {"[s]\nk='single'\n", "s", "k", "single"},
        {"[s]\nk=\"mixed'\n", "s", "k", "\"mixed'"},
        {"[s]\nk=\"\n", "s", "k", "\""},
        {"[s]\nk=a=b\n", "s", "k", "a=b"},
        {"[a]\nk=1\nK=2\n[A]\nk=3\n", "A", "k", "1"},
        {"k=1\n[a]\n", "a", "k", std::nullopt},
        {"[a]\n;k=1\n", "a", "k", std::nullopt},
        {"[a]\nk\n", "a", "k", std::nullopt},
        {"[a]\nk=1\n[b\nk=2\n", "a", "k", "1"},
        {"[a]\nk=1\x1A\n[b]\nj=2\n", "a", "k", "1"},
        {"[a]\nk=1\x1A\n[b]\nj=2\n", "b", "j", std::nullopt},
        {"[a]\nk=1\0x\nj=2\n"s, "a", "k", std::nullopt},
        {"[a]\nk=1\0x\nj=2\n"s, "a", "j", "2"},
        {"[a]\nk=" + longValue + "\n", "a", "k", longValue},
        {"[a]\nk=" + longValue + "x\nj=2\n", "a", "k", std::nullopt},
        {"[a]\nk=" + longValue + "x\nj=2\n", "a", "j", "2"},
        {"\xEF\xBB\xBF[a]\nk=1\n", "a", "k", "1"},
        {"[a]\r\nk=1\r\r\n", "a", "k", "1"},
        {"[a]\rk=1\r[b]\rj=2", "b", "j", "2"},
        {"[a]\rk=1\r[b]\rj=2", "a", "k", "1"},
        {Utf16("[a]\r\nk=", false, {0xFC, '\r', '\n'}), "a", "k", "\xC3\xBC"},
        {Utf16("[a]\r\nk=", true, {0xD83D, 0xDE00}), "a", "k", "\xF0\x9F\x98\x80"},
        {Utf16("[a]\r\nk=", false, {0xDC00, 'x'}), "a", "k", "\xEF\xBF\xBDx"},
        {Utf16("[a]\r\nk=1", false) + "\x41", "a", "k", "1"},
    };
    for (const Case& c : cases) {
        // Names the failing case in the output; only the first 60 bytes, since some cases hold a
        // line of the greatest length.
        SCOPED_TRACE(testing::PrintToString(c.text.substr(0, 60)));
        EXPECT_EQ(Document::Parse(c.text).Value(c.section, c.key), c.value);
    }
}

TEST(IniDocument, Lists) {
    struct Case {
        std::string text;
        std::vector<std::string> sections;
        const char* section;
        std::optional<std::vector<std::string>> keys;
    };
    // A repeated section is listed each time it occurs, but its keys come from the first one
    // alone: "x" of the second [a] is missing. An empty list of keys means the section exists
    // without any, and nullopt means there is no such section. A header with an empty name is not
    // listed.
    const std::vector<Case> cases = {
        {"", {}, "a", std::nullopt},
        {"[a]\nk=1\n;c=2\nj = 3\nnot a key\n[b]\n[a]\nx=1\n", {"a", "b", "a"}, "A", {{"k", "j"}}},
        {"[]\nk=1\n[ b ]\n", {"b"}, "b", {{}}},
        {"[a]\nk=1\n\x1A[b]\n", {"a"}, "b", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        Document doc = Document::Parse(c.text);
        EXPECT_EQ(doc.SectionNames(), c.sections);
        EXPECT_EQ(doc.Keys(c.section), c.keys);
    }
}

TEST(IniDocument, UnchangedTextRoundTripsByteForByte) {
    // The s suffix keeps the length of each literal, so the texts with a zero byte inside are not
    // cut off there.
    for (const std::string& text : {
             ""s,
             "[a]\r\nk=1\nj=2\r\n\r\n; comment\n"s,
             "[a]\nk=1"s,
             "\xEF\xBB\xBF[a]\n\r\n"s,
             "[a]\nk=1\x1A\x00\xFF garbage\n[b]\n"s,
             "line with\0nul\r\nlone\rcr\n"s,
         }) {
        Document doc = Document::Parse(text);
        EXPECT_TRUE(doc.Editable());
        EXPECT_EQ(doc.Serialize(), text);
    }
}

TEST(IniDocument, Utf16IsNotEditable) {
    EXPECT_FALSE(Document::Parse(Utf16("[a]\r\n", false)).Editable());
    EXPECT_FALSE(Document::Parse(Utf16("[a]\r\n", true)).Editable());
}

// Each case applies one operation and compares the whole text afterwards, so an unwanted change
// elsewhere in the file fails as well.
TEST(IniDocument, Edits) {
    enum class Op { Set, EraseKey, EraseSection };
    struct Case {
        std::string before;
        Op op;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    };
    // In "k = 1" everything after the "=" is replaced, its space included, giving "k =2". Added
    // lines end in CR LF even in a file that uses LF, and a last line without an ending gets one
    // first. A new section is set off by a blank line unless one is already there. Section and key
    // names are trimmed, but a value keeps its leading space. Erasing a section takes the comments
    // inside it along and touches only the first section of that name.
    const std::vector<Case> cases = {
        // Existing keys: the prefix up to "=" and the line end stay.
        {"[a]\nk = 1\n[b]\r\n", Op::Set, "a", "k", "2", "[a]\nk =2\n[b]\r\n"},
        {"[Sec]\r\nKey=1\r\n", Op::Set, "SEC", "key", "2", "[Sec]\r\nKey=2\r\n"},
        {"[a]\r\nk=1\r\n", Op::Set, "a", "k", "1", "[a]\r\nk=1\r\n"},
        {"[a]\nk=1\n[A]\nk=2\n", Op::Set, "A", "K", "3", "[a]\nk=3\n[A]\nk=2\n"},
        // New keys go after the section's last key.
        {"[a]\nk=1\n\n; c\n[b]\n", Op::Set, "a", "j", "2", "[a]\nk=1\nj=2\r\n\n; c\n[b]\n"},
        {"[a]\n[b]\n", Op::Set, "a", "k", "v", "[a]\nk=v\r\n[b]\n"},
        {"[a]", Op::Set, " a ", " k ", " v", "[a]\r\nk= v\r\n"},
        // New sections go at the end, before a Ctrl-Z and what follows it.
        {"", Op::Set, "b", "k", "2", "[b]\r\nk=2\r\n"},
        {"[a]\nk=1", Op::Set, "b", "k", "2", "[a]\nk=1\r\n\r\n[b]\r\nk=2\r\n"},
        {"[a]\n\n", Op::Set, "b", "k", "2", "[a]\n\n[b]\r\nk=2\r\n"},
        {"[a]\r\n\x1A\x00tail"s, Op::Set, "b", "k", "v", "[a]\r\n\r\n[b]\r\nk=v\r\n\x1A\x00tail"s},
        {"[a]\nk=1\x1Atail", Op::Set, "a", "j", "2", "[a]\nk=1\r\nj=2\r\n\x1Atail"},
        {"\xEF\xBB\xBF[a]\n", Op::Set, "a", "k", "v", "\xEF\xBB\xBF[a]\nk=v\r\n"},
        // Deletion.
        {"[a]\nk=1\nj=2\n", Op::EraseKey, "A", "K", nullptr, "[a]\nj=2\n"},
        {"[a]\nk=1\n", Op::EraseKey, "a", "x", nullptr, "[a]\nk=1\n"},
        {"[a]\nk=1\n", Op::EraseKey, "x", "k", nullptr, "[a]\nk=1\n"},
        {"; top\n[a]\nk=1\n; in a\n[B]\nx=1", Op::EraseSection, "b", nullptr, nullptr,
         "; top\n[a]\nk=1\n; in a\n"},
        {"; top\n[a]\nk=1\n; in a\n[B]\nx=1", Op::EraseSection, "a", nullptr, nullptr, "; top\n[B]\nx=1"},
        {"[a]\nk=1\n[A]\nk=2\n", Op::EraseSection, "a", nullptr, nullptr, "[A]\nk=2\n"},
        {"[a]\nk=1\n", Op::EraseSection, "x", nullptr, nullptr, "[a]\nk=1\n"},
        // A lone CR ends a line too, and stays with the lines it ends.
        {"[a]\rk=1\r[b]\rj=2\r", Op::EraseSection, "a", nullptr, nullptr, "[b]\rj=2\r"},
        {"[a]\rk=1\r[b]\r", Op::Set, "a", "k", "2", "[a]\rk=2\r[b]\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.before));
        Document doc = Document::Parse(c.before);
        // The key and value are null in the cases that do not use them, so each operation must
        // pass on only the arguments it needs.
        bool changed = c.op == Op::Set        ? doc.Set(c.section, c.key, c.value)
                       : c.op == Op::EraseKey ? doc.EraseKey(c.section, c.key)
                                              : doc.EraseSection(c.section);
        EXPECT_EQ(doc.Serialize(), c.after);
        // The returned flag must agree with the text: setting "k" to the "1" it already holds, or
        // erasing something absent, reports no change.
        EXPECT_EQ(changed, c.before != c.after);
    }
}
