/*
 * Works out from the snapshots taken before an uninstall what the run should change, and compares
 * that with what it did change. The expected lists come from rules written out here, the actual
 * ones from Changes. Both are sorted and compared whole, so an extra change fails as much as a
 * missing one. For system.ini, control.ini and the Run key the remaining contents are compared
 * too.
 */
#include "tests/uninstaller/removal_oracle.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

namespace uninstalltest {

namespace {

const std::set<std::string> kSystemFiles = {"zorv7.drv",    "zorv7.vxd",   "zorv7cfg.dll",
                                            "zorv7dlg.dll", "zorv795.exe", "zorv7.bit"};

bool NamesDriver(const std::string& bytes) {
    // Only the text before the first 0x1A byte counts; without one, find gives npos and the whole
    // file is searched.
    return Lower(bytes.substr(0, bytes.find('\x1A'))).find("zorv7.drv") != std::string::npos;
}

// The file goes: a driver file, the manager's ini file, or an .inf file that names the driver.
bool FileGoes(const std::string& path, const FileEntry& entry) {
    if (entry.folder)
        return false;
    std::string name = Lower(path);
    // For drive_c/WINDOWS/INF/OEM0.INF file is oem0.inf and folder is drive_c/windows/inf. A name
    // without a slash gives itself for both and matches none of the folders below.
    std::string file = name.substr(name.rfind('/') + 1);
    std::string folder = name.substr(0, name.rfind('/'));
    if (folder == "drive_c/windows/system")
        return kSystemFiles.contains(file);
    if (folder == "drive_c/windows")
        return file == "zorv7mix.ini";
    // In the inf folder itself the name must also start with oem, so another .inf naming the
    // driver stays there, while in inf/other it goes.
    bool inf = file.ends_with(".inf") && NamesDriver(entry.bytes);
    if (folder == "drive_c/windows/inf")
        return inf && file.starts_with("oem");
    return folder == "drive_c/windows/inf/other" && inf;
}

// Each line keeps its newline, so joining the kept lines gives back the remaining text byte for
// byte.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::string Trimmed(std::string text) {
    const char* blanks = " \t\r\n";
    // For a blank line the first erase takes everything; in the second, npos + 1 wraps to 0 and
    // nothing is left to erase.
    text.erase(0, text.find_first_not_of(blanks));
    text.erase(text.find_last_not_of(blanks) + 1);
    return text;
}

// The value of a string value line "name"="value" of the key, unescaped.
std::string StringValue(const std::vector<std::string>& lines, const std::string& name) {
    std::string prefix = "\"" + name + "\"=\"";
    for (const std::string& line : lines)
        if (line.starts_with(prefix)) {
            std::string value;
            // The bound leaves out the closing quote, and a backslash gives way to the character
            // after it: Media\\0001 in the export becomes Media\0001.
            for (std::size_t i = prefix.size(); i + 1 < line.size(); ++i)
                value += line[i] == '\\' ? line[++i] : line[i];
            return value;
        }
    return {};
}

} // namespace

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return text;
}

std::vector<std::string> ExpectedFileChanges(const FileSnapshot& before) {
    std::vector<std::string> changes;
    for (const auto& [path, entry] : before)
        if (FileGoes(path, entry))
            changes.push_back("removed " + path);
    // Listed whether or not before has them, so the run must change all four.
    for (const char* changed : {"drive_c/WINDOWS/system.ini", "drive_c/WINDOWS/control.ini",
                                "registry/system.reg", "registry/user.reg"})
        changes.push_back(std::string("changed ") + changed);
    std::sort(changes.begin(), changes.end());
    return changes;
}

std::vector<std::string> ExpectedRegistryChanges(const RegistrySnapshot& before) {
    const std::string machine = "HKEY_LOCAL_MACHINE\\";
    const std::string wave = machine + "System\\CurrentControlSet\\Control\\MediaResources\\Wave\\";
    std::vector<std::string> subtrees = {
        machine + "ENUM\\PCI\\VEN_6B3D&DEV_2A71",
        machine + "ENUM\\PCI\\VEN_6B3D&DEV_2A71&SUBSYS_2A716B3D&REV_01",
        machine + "ENUM\\PCI\\VEN_6B3D&DEV_2A71&SUBSYS_2A716B3D&REV_02",
        machine + "SOFTWARE\\ASIO\\ASIO Zorv 7",
        machine + "Software\\Classes\\CLSID\\{3E8F1A27-6C94-4D02-9B5E-71A0C4D23F68}",
        "HKEY_CURRENT_USER\\SOFTWARE\\KESTAL\\ASIO\\KESTAL Zorv 7",
    };
    for (const auto& [key, values] : before) {
        std::string entry = Lower(key);
        // Lower keeps the length, so wave.size() is also the offset just past the prefix in entry.
        // No further backslash from there on means a key directly below Wave, such as
        // zorv7.drv<0000>.
        if (entry.starts_with(Lower(wave)) && entry.find('\\', wave.size()) == std::string::npos &&
            entry.find("zorv7.drv", wave.size()) != std::string::npos) {
            subtrees.push_back(key);
            subtrees.push_back(machine + StringValue(values, "SoftwareKey"));
        }
    }
    std::vector<std::string> changes = {"changed " + machine +
                                        "Software\\Microsoft\\Windows\\CurrentVersion\\Run"};
    for (const auto& [key, values] : before)
        if (std::any_of(subtrees.begin(), subtrees.end(),
                        [&](const std::string& s) { return InSubtree(key, s); }))
            changes.push_back("removed " + key);
    std::sort(changes.begin(), changes.end());
    return changes;
}

std::string WithoutDriverSections(const std::string& ini) {
    std::string out;
    bool dropping = false;
    for (const std::string& line : Lines(ini)) {
        std::string text = Trimmed(line);
        if (text.starts_with('[')) {
            // [Zorv7 II] gives the name Zorv7 II, whose first word decides, so it is dropped like
            // [Zorv7], while [Zorv7x] would stay.
            std::string name = Trimmed(text.substr(1, text.find(']') - 1));
            dropping = Lower(name.substr(0, name.find(' '))) == "zorv7";
        }
        if (!dropping)
            out += line;
    }
    return out;
}

std::string WithoutAppletLine(const std::string& ini) {
    std::string out;
    for (const std::string& line : Lines(ini))
        if (!Lower(Trimmed(line)).starts_with("zorv7applet"))
            out += line;
    return out;
}

void ExpectOnlyDriverTracesRemoved(const std::filesystem::path& root, const FileSnapshot& files,
                                   const RegistrySnapshot& registry) {
    FileSnapshot filesAfter = SnapshotFiles(root);
    RegistrySnapshot registryAfter = SnapshotRegistry();
    EXPECT_EQ(Changes(files, filesAfter), ExpectedFileChanges(files));
    EXPECT_EQ(Changes(registry, registryAfter), ExpectedRegistryChanges(registry));
    const std::string system = "drive_c/WINDOWS/system.ini", control = "drive_c/WINDOWS/control.ini";
    // Indexing gives an empty entry for a file that has gone, so the comparison can report it;
    // at() demands that the file was there before the run.
    EXPECT_EQ(filesAfter[system].bytes, WithoutDriverSections(files.at(system).bytes));
    EXPECT_EQ(filesAfter[control].bytes, WithoutAppletLine(files.at(control).bytes));
    const std::string run = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    std::vector<std::string> otherValues;
    for (const std::string& value : registry.at(run))
        if (!value.starts_with("\"Zorv7Manager\"=") && !value.starts_with("\"RunZorv7Manager\"="))
            otherValues.push_back(value);
    EXPECT_EQ(registryAfter[run], otherValues);
}

} // namespace uninstalltest
