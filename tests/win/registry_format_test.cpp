// REGEDIT4 text: what each value form reads as, exact round trips, and files that do not read soundly.
#include <gtest/gtest.h>

#include <random>

#include "platform/win/regedit4.h"
#include "platform/win/registry.h"

using namespace win;

namespace {

// A hive belongs to a single root: ParseHive reports sections of another one as a problem, and
// Format puts this name in front of each path.
constexpr const char* kRoot = "HKEY_LOCAL_MACHINE";

// Takes a view with a length, so data with zeros inside or at the end can be given whole.
std::vector<BYTE> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

std::string Repeat(std::string_view s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}

// Puts the byte order mark first, then each character followed by a zero byte. That is valid
// UTF-16 only for ASCII input.
std::string Utf16Le(std::string_view ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii)
        out += {c, '\0'};
    return out;
}

} // namespace

TEST(Regedit4, ValueFormsReadAsTypeAndBytes) {
    struct Case {
        std::string line;
        std::string name;
        DWORD type;
        std::vector<BYTE> data;
    };
    // A quoted string gains a zero that isn't in the text: C:\WINDOWS "q" has 14 characters and
    // gives 15 bytes. A hex(1) value is taken byte for byte, with nothing added. A dword is stored
    // low byte first, so 0000002a becomes 2a 00 00 00. The type in the brackets is itself
    // hexadecimal, which makes hex(100000) type 0x100000.
    const Case cases[] = {
        {R"("a"="x")", "a", REG_SZ, Bytes({"x\0", 2})},
        {R"("a"="")", "a", REG_SZ, {0}},
        {R"("a"="C:\\WINDOWS \"q\"")", "a", REG_SZ, Bytes({"C:\\WINDOWS \"q\"\0", 15})},
        {R"("a\"b\\"="x")", "a\"b\\", REG_SZ, Bytes({"x\0", 2})},
        {R"(@="d")", "", REG_SZ, Bytes({"d\0", 2})},
        {"\"a\"=\"gr\xC3\xBC\xC3\x9F\xC3\xA9\"", "a", REG_SZ, Bytes({"gr\xC3\xBC\xC3\x9F\xC3\xA9\0", 9})},
        {"\"a\"=\"tab\there\"", "a", REG_SZ, Bytes({"tab\there\0", 9})},
        {R"("a" = "x")", "a", REG_SZ, Bytes({"x\0", 2})},
        {R"("a"=dword:0000002a)", "a", REG_DWORD, {0x2a, 0, 0, 0}},
        {R"("a"=DWORD:FFFFFFFE)", "a", REG_DWORD, {0xfe, 0xff, 0xff, 0xff}},
        {R"("a"=dword:7)", "a", REG_DWORD, {7, 0, 0, 0}},
        {R"("a"=hex:)", "a", REG_BINARY, {}},
        {R"("a"=hex:01,FF, 7)", "a", REG_BINARY, {1, 0xff, 7}},
        {R"("a"=hex(7):61,00,00)", "a", REG_MULTI_SZ, {'a', 0, 0}},
        {R"("a"=hex(2):25,00)", "a", REG_EXPAND_SZ, {'%', 0}},
        {R"("a"=hex(0):)", "a", REG_NONE, {}},
        {R"("a"=hex(1):61,0d,0a,00)", "a", REG_SZ, {'a', '\r', '\n', 0}},
        {R"("a"=hex(100000):01)", "a", 0x100000, {1}},
    };
    for (const Case& c : cases) {
        regedit4::Hive hive =
            regedit4::ParseHive("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\K]\n" + c.line + "\n", kRoot);
        ASSERT_FALSE(hive.problem) << c.line << ": " << hive.problem->message;
        const reg::Key* key = hive.root.Find(reg::KeyPath{"K"});
        // Exactly one value, so a line can't have been split into two or stored twice.
        ASSERT_TRUE(key && key->values.size() == 1) << c.line;
        EXPECT_EQ(key->values[0], (reg::Value{c.name, c.type, c.data})) << c.line;
    }
}

TEST(Regedit4, TextsRoundTripToRegeditLayout) {
    struct Case {
        const char* what;
        std::string in;
        std::string out; // what is written back; "" when it is in itself
    };
    // 30 bytes, 23 after the name and 7 on the next line. The 8 characters of "B"=hex: and 23 * 3
    // for the bytes with their commas make 77, then comes the backslash.
    const std::string binary30 =
        "\"B\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,\\\r\n"
        "  17,18,19,1a,1b,1c,1d\r\n";
    // An empty out means the text must come back unchanged. A string is written between quotes
    // only if it has no line break and exactly one zero, at its end; otherwise hex(1) keeps the
    // exact bytes. In the merged sections the first spelling of a key or value stays and the later
    // data wins, so v and V end as v with "2".
    const Case cases[] = {
        {"all value forms, CRLF",
         "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Kestal]\r\n"
         "@=\"default\"\r\n\"Path\"=\"C:\\\\WIN \\\"x\\\"\"\r\n"
         "\"Empty\"=\"\"\r\n\"N\"=dword:0000002a\r\n\"Multi\"=hex(7):61,00,62,00,00\r\n\"Exp\"=hex(2):25,"
         "00\r\n\r\n",
         ""},
        {"empty keys keep their own lines",
         "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\r\n[HKEY_LOCAL_MACHINE\\A\\B]\r\n\r\n", ""},
        {"hex wraps at 25 bytes a line", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n" + binary30 + "\r\n",
         ""},
        {"LF, trailing blanks and comments are read",
         "REGEDIT4 \n\n; comment\n[HKEY_LOCAL_MACHINE\\K]  \n\"x\"=\"y\"\t \n",
         "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"x\"=\"y\"\r\n\r\n"},
        {"any hex layout is rewrapped",
         "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\K]\n\"B\"=hex:00,01,02,03,04,05,06,07,08,09,\\\n    "
         "0a,0b,0c,0d,0e,0f,10,11,\\\n"
         "    12,13,14,15,16,17,18,19,1a,1b,1c,1d\n",
         "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n" + binary30 + "\r\n"},
        {"a string that fits between quotes is written so",
         "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\K]\n\"x\"=hex(1):61,62,00\n",
         "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"x\"=\"ab\"\r\n\r\n"},
        {"strings that do not fit stay hex(1)",
         "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"crlf\"=hex(1):61,0d,0a,62,00\r\n\"unended\"=hex(1):"
         "61\r\n"
         "\"two zeros\"=hex(1):61,00,62,00\r\n\"none\"=hex(1):\r\n\r\n",
         ""},
        {"a dword of another size stays hex(4)",
         "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"d\"=hex(4):01,02,03\r\n\r\n", ""},
        {"values of the root key", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE]\r\n\"x\"=\"y\"\r\n\r\n", ""},
        {"sections of one key in two spellings merge, subkeys sort without case",
         "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Key\\b]\n[hkey_local_machine\\KEY\\C]\n[HKEY_LOCAL_"
         "MACHINE\\KEY\\A]\n"
         "\"v\"=\"1\"\n[HKEY_LOCAL_MACHINE\\key\\a]\n\"V\"=\"2\"\n",
         "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Key]\r\n\r\n[HKEY_LOCAL_MACHINE\\Key\\A]\r\n\"v\"="
         "\"2\"\r\n\r\n"
         "[HKEY_LOCAL_MACHINE\\Key\\b]\r\n\r\n[HKEY_LOCAL_MACHINE\\Key\\C]\r\n\r\n"},
        {"UTF-8 names and data are kept as they are",
         "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Gr\xC3\xBC\xC3\x9F\xC3\xA9]\r\n\"\xC3\xA4\"="
         "\"\xE2\x82\xAC\"\r\n\r\n",
         ""},
        {"an empty file is an empty hive", "", "REGEDIT4\r\n\r\n"},
    };
    for (const Case& c : cases) {
        regedit4::Hive hive = regedit4::ParseHive(c.in, kRoot);
        ASSERT_FALSE(hive.problem) << c.what << ": " << hive.problem->message;
        std::string written = regedit4::Format(hive.root, kRoot, false);
        EXPECT_EQ(written, c.out.empty() ? c.in : c.out) << c.what;
        // Reading the output again guards against text that looks right but means something else,
        // such as a wrong escape.
        regedit4::Hive again = regedit4::ParseHive(written, kRoot);
        EXPECT_FALSE(again.problem) << c.what;
        EXPECT_TRUE(again.root == hive.root) << c.what;
    }
}

TEST(Regedit4, RandomTreesRoundTripExactly) {
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(7);
    auto text = [&](size_t maxLength, bool controls) {
        // Mostly characters that mean something in the format: quotes, brackets, backslash, = and
        // ;. The two bytes of a UTF-8 character are drawn one by one, so broken UTF-8 occurs as
        // well.
        static const std::string pool = "aZ09 \\\"[]=@;-\t\xC3\xA4\x7F";
        std::string s(random() % (maxLength + 1), 'x');
        for (char& c : s)
            c = controls && random() % 4 == 0 ? char(random() % 32) : pool[random() % pool.size()];
        return s;
    };
    reg::Key root;
    for (int i = 0; i < 300; ++i) {
        reg::KeyPath path;
        // The depth is drawn once, from 1 to 4. A name that isn't valid is thrown away and drawn
        // again, so the path still reaches that depth.
        for (size_t depth = 1 + random() % 4; path.size() < depth;)
            if (std::string name = text(12, false); reg::IsValidKeyName(name))
                path.push_back(name);
        std::string data = text(40, true);
        static const DWORD types[] = {REG_SZ, REG_SZ, REG_DWORD, REG_BINARY, REG_MULTI_SZ, 0x4242};
        DWORD type = types[random() % std::size(types)];
        // About half of the strings get a terminator and the rest don't, so both the quoted form
        // and hex(1) are used.
        if (type == REG_SZ && random() % 2)
            data.push_back('\0');
        // Two out of three get the 4 bytes of a real dword. The others have 2 and must keep their
        // type through the hex form.
        if (type == REG_DWORD)
            data.resize(random() % 3 ? 4 : 2);
        std::string name = text(10, false);
        if (reg::IsValidValueName(name))
            root.Create(path).SetValue(name, type, Bytes(data));
    }
    std::string written = regedit4::Format(root, kRoot, false);
    regedit4::Hive hive = regedit4::ParseHive(written, kRoot);
    ASSERT_FALSE(hive.problem) << hive.problem->line << ": " << hive.problem->message;
    EXPECT_TRUE(hive.root == root);
    // Equal trees alone would allow the layout to change with each save; equal text shows that it
    // settles at once.
    EXPECT_EQ(regedit4::Format(hive.root, kRoot, false), written);
}

// A bad part between two sound keys: the problem is reported at its first line (5), both sound keys
// stay as they were, and nothing of the bad part lands in another key.
TEST(Regedit4, BadLinesAreReportedAndTheRestIsKept) {
    struct Case {
        const char* what;
        std::string bad;
        int line;
    };
    const Case cases[] = {
        {"unknown data", "\"x\"=bogus:1", 5},
        {"unknown escape", "\"x\"=\"a\\nb\"", 5},
        {"missing closing quote", "\"x\"=\"abc", 5},
        {"bad dword", "\"x\"=dword:123456789", 5},
        {"bad hex byte", "\"x\"=hex:01,2g", 5},
        {"NUL byte", std::string("\"x\"=\"a\0b\"", 9), 5},
        {"control character in a name", "\"a\x01\"=\"x\"", 5},
        {"key line without ]", "[HKEY_LOCAL_MACHINE\\Bad\n\"lost\"=\"1\"", 5},
        {"garbage line ends the key", "HKEY_LOCAL_MACHINE\\Bad]\n\"lost\"=\"1\"", 5},
        {"empty key name", "[HKEY_LOCAL_MACHINE\\a\\\\b]\n\"lost\"=\"1\"", 5},
        {"key name of 256 characters", "[HKEY_LOCAL_MACHINE\\" + std::string(256, 'k') + "]\n\"lost\"=\"1\"",
         5},
        {"key deeper than 512 levels", "[HKEY_LOCAL_MACHINE" + Repeat("\\k", 513) + "]\n\"lost\"=\"1\"", 5},
        {"key of another root", "[HKEY_CURRENT_USER\\Other]\n\"lost\"=\"1\"", 5},
        {"key deletion", "[-HKEY_LOCAL_MACHINE\\Gone]", 5},
        {"value deletion", "\"ok\"=-", 5},
        {"continuation into a key line", "\"x\"=hex:01,\\", 5},
        {"line longer than 4 MiB", "\"x\"=\"" + std::string(5 << 20, 'a') + "\"", 5},
        {"bad line after a good one", "\"fine\"=\"1\"\n\"x\"=", 6},
    };
    for (const Case& c : cases) {
        std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Before]\n\"ok\"=\"1\"\n" + c.bad +
                           "\n[HKEY_LOCAL_MACHINE\\After]\n\"ok\"=\"1\"\n";
        regedit4::Hive hive = regedit4::ParseHive(text, kRoot);
        ASSERT_TRUE(hive.problem) << c.what;
        EXPECT_EQ(hive.problem->line, c.line) << c.what << ": " << hive.problem->message;
        // After must be found even though it comes behind the bad part, so parsing has to pick up
        // again at the next sound key line.
        for (const char* name : {"Before", "After"}) {
            const reg::Key* key = hive.root.Find(reg::KeyPath{name});
            ASSERT_TRUE(key) << c.what << ": " << name;
            EXPECT_TRUE(key->FindValue("ok")) << c.what << ": " << name;
            // The lost values stand below a key line that failed. They must not end up in Before,
            // the last key that was read correctly.
            EXPECT_FALSE(key->FindValue("lost")) << c.what << ": " << name;
        }
    }
}

TEST(Regedit4, FilesThatAreNotRegedit4AreRefusedWhole) {
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // The second text has its two-byte mark cut off, so it can only be recognised by its content.
    // The last one would parse well but for the missing header.
    const Case cases[] = {
        {"UTF-16 with BOM",
         Utf16Le("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n"), "UTF-16"},
        {"UTF-16 without BOM", Utf16Le("REGEDIT4\r\n").substr(2), "UTF-16"},
        {"version 5 header", "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n",
         "5.00"},
        {"no header", "[HKEY_LOCAL_MACHINE\\K]\r\n\"x\"=\"y\"\r\n", "REGEDIT4 header"},
    };
    for (const Case& c : cases) {
        regedit4::Hive hive = regedit4::ParseHive(c.text, kRoot);
        ASSERT_TRUE(hive.problem) << c.what;
        EXPECT_EQ(hive.problem->line, 1) << c.what;
        EXPECT_NE(hive.problem->message.find(c.says), std::string::npos)
            << c.what << ": " << hive.problem->message;
        // Unlike with a single bad line, nothing is kept here: the tree equals a new, empty key.
        EXPECT_TRUE(hive.root == reg::Key()) << c.what;
    }
}

TEST(Regedit4, LimitsCountCharacters) {
    for (int chars : {255, 256}) {
        // Each character takes two bytes, so the longest valid name has 510 bytes. A limit counted
        // in bytes would refuse it.
        std::string name = Repeat("\xC3\xA4", chars);
        regedit4::Hive hive = regedit4::ParseHive("REGEDIT4\n[HKEY_LOCAL_MACHINE\\" + name + "]\n", kRoot);
        EXPECT_EQ(bool(hive.problem), chars > 255) << chars;
        EXPECT_EQ(bool(hive.root.Find(reg::KeyPath{name})), chars <= 255) << chars;
    }
    // Exactly at the depth limit; the same path with 513 levels is reported as a problem in the
    // test of bad lines.
    regedit4::Hive deepest =
        regedit4::ParseHive("REGEDIT4\n[HKEY_LOCAL_MACHINE" + Repeat("\\k", 512) + "]\n", kRoot);
    EXPECT_FALSE(deepest.problem);
}

TEST(Regedit4, ImportFormsAreParsed) {
    // Parse accepts what ParseHive reports as a problem: deletions, and sections under different
    // roots. It returns them as a list in file order with remove set, and leaves applying them to
    // the caller.
    regedit4::Document doc =
        regedit4::Parse("REGEDIT4\n\n[-HKEY_CLASSES_ROOT\\Gone]\n[HKEY_CURRENT_USER\\K]\n\"v\"=-\n");
    ASSERT_FALSE(doc.problem);
    ASSERT_EQ(doc.sections.size(), 2u);
    EXPECT_TRUE(doc.sections[0].remove);
    EXPECT_EQ(doc.sections[0].root, "HKEY_CLASSES_ROOT");
    EXPECT_EQ(doc.sections[0].path, reg::KeyPath{"Gone"});
    ASSERT_EQ(doc.sections[1].values.size(), 1u);
    EXPECT_TRUE(doc.sections[1].values[0].remove);
    EXPECT_EQ(doc.sections[1].values[0].line, 5);
}
