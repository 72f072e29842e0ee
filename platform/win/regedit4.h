// REGEDIT4 text, as regedit exports and imports it: the hive files of a machine and the files of
// `zorvctl reg`.
//
//   REGEDIT4
//
//   [HKEY_LOCAL_MACHINE\Software\Kestal]
//   @="default"
//   "Name"="C:\\WINDOWS \"quoted\""
//   "Count"=dword:0000002a
//   "Blob"=hex:00,01,02,...,16,\     (continued on the next line)
//     17,18,19
//   "List"=hex(7):61,00,00
//
// Written with CRLF line ends, a blank line after each key, hex data wrapped below 80 columns. Read
// with LF or CRLF, blanks around lines, ';' comment lines. Strings are bytes (UTF-8 as the rest of
// the system); a REG_SZ that does not fit between quotes (control characters, no or several
// terminating zeros) is written as hex(1), so every value reads back exactly as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/registry_tree.h"

namespace win::regedit4 {

// The longest logical line (continuations joined) that is read.
inline constexpr size_t kMaxLineBytes = 4 << 20;

struct Problem {
    int line = 0; // 1-based
    std::string message;
};

struct ValueLine {
    int line = 0;
    reg::Value value;
    bool remove = false; // "name"=-
};

struct Section {
    int line = 0;
    bool remove = false; // [-KEY]
    std::string root;    // "HKEY_LOCAL_MACHINE" as written
    reg::KeyPath path;   // below the root
    std::vector<ValueLine> values;
};

// A parsed file. Parsing goes on after a bad line, so what is sound is kept; problem is the first
// bad line. A file that is not REGEDIT4 text (no header, UTF-16) yields no sections.
struct Document {
    std::vector<Section> sections;
    std::optional<Problem> problem;
};

Document Parse(std::string_view text);

// A hive file: keys under rootName only, no deletions; everything sound is in root.
struct Hive {
    reg::Key root;
    std::optional<Problem> problem;
};

Hive ParseHive(std::string_view text, std::string_view rootName);

// The text of key and its subtree, key named keyName ("HKEY_CURRENT_USER\Software"). The key's own
// section is written when it has values or when writeEmptyTop is set; every key below gets one.
std::string Format(const reg::Key& key, std::string_view keyName, bool writeEmptyTop);

} // namespace win::regedit4
