/*
 * Imports REGEDIT4 text into the registry and exports a key as such text. An import parses the
 * text, checks the root of each section, then applies the sections in order through the registry
 * calls inside one RegistryTransaction, so an error on the way drops what was applied before it.
 * An export splits off the root's name and leaves the rest to RegistryExportText. Both return
 * false with a message in error when they fail.
 */
#include "platform/win/registry_text.h"

#include <optional>

#include "platform/win/errors.h"
#include "platform/win/paths.h"
#include "platform/win/regedit4.h"
#include "platform/win/registry.h"

namespace win {

namespace {

struct Root {
    const char* name;
    const char* shortName;
    HKEY key;
};

constexpr Root kRoots[] = {
    {"HKEY_LOCAL_MACHINE", "HKLM", HKEY_LOCAL_MACHINE},
    {"HKEY_CURRENT_USER", "HKCU", HKEY_CURRENT_USER},
    {"HKEY_CLASSES_ROOT", "HKCR", HKEY_CLASSES_ROOT},
};

std::optional<HKEY> RootByName(std::string_view name) {
    for (const Root& root : kRoots)
        if (EqualNoCase(name, root.name) || EqualNoCase(name, root.shortName))
            return root.key;
    return std::nullopt;
}

std::string Describe(LONG error, HKEY root) {
    switch (error) {
    case ERROR_ACCESS_DENIED:
        return "access denied";
    case ERROR_INVALID_PARAMETER:
        return "invalid name or data";
    case ERROR_PATH_NOT_FOUND:
        return "the machine has no registry folder";
    case ERROR_CANTWRITE:
        return "the hive file cannot be written";
    case ERROR_REGISTRY_CORRUPT:
        // Asks the hive again, and it may have been mended in the meantime; then there is no
        // problem text left to show.
        return "the hive is not written because it did not read soundly: " +
               RegistryHiveProblem(root).value_or("?");
    default:
        return "error " + std::to_string(error);
    }
}

// An empty path gives "", which the registry calls take as the root key itself.
std::string JoinPath(const reg::KeyPath& path) {
    std::string joined;
    for (const std::string& name : path)
        joined += (joined.empty() ? "" : "\\") + name;
    return joined;
}

// Deletes a key with its subtree as TRegistry.DeleteKey does: subkeys from the last to the first.
LONG DeleteTree(HKEY parent, const std::string& subKey) {
    HKEY key;
    if (LONG error = RegOpenKeyExA(parent, subKey.c_str(), 0, KEY_ALL_ACCESS, &key))
        return error;
    DWORD count = 0, maxName = 0;
    LONG error = RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &count, &maxName, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr);
    // RegQueryInfoKeyA leaves out the terminating zero, but RegEnumKeyExA needs room for it.
    std::string name(maxName + 1, '\0');
    // With a count of 3 this visits 2, 1 and 0. Going down keeps the remaining indexes right as
    // subkeys disappear, and the test before the decrement stops the unsigned i at 0.
    for (DWORD i = count; error == ERROR_SUCCESS && i-- > 0;) {
        // Set anew each round, since RegEnumKeyExA replaces it with the length of the name found.
        DWORD size = DWORD(name.size());
        error = RegEnumKeyExA(key, i, name.data(), &size, nullptr, nullptr, nullptr, nullptr);
        if (error == ERROR_SUCCESS)
            error = DeleteTree(key, name.substr(0, size));
    }
    RegCloseKey(key);
    // RegDeleteKeyA refuses a key that still has subkeys, so the key goes last and only if all
    // below it went.
    return error ? error : RegDeleteKeyA(parent, subKey.c_str());
}

LONG ApplyValues(HKEY key, const regedit4::Section& section, int& line) {
    for (const regedit4::ValueLine& v : section.values) {
        // Tells the caller which line was being applied if this value fails.
        line = v.line;
        const char* name = v.value.name.c_str();
        LONG error = v.remove ? RegDeleteValueA(key, name)
                              : RegSetValueExA(key, name, 0, v.value.type, v.value.data.data(),
                                               DWORD(v.value.data.size()));
        // Removing a value that is not there counts as done.
        if (error != ERROR_SUCCESS && !(v.remove && error == ERROR_FILE_NOT_FOUND))
            return error;
    }
    return ERROR_SUCCESS;
}

LONG ApplySection(const regedit4::Section& section, HKEY root, int& line) {
    line = section.line;
    std::string subKey = JoinPath(section.path);
    if (section.remove) {
        LONG error = DeleteTree(root, subKey);
        // Likewise, a key that is already gone counts as deleted.
        return error == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : error;
    }
    HKEY key;
    if (LONG error = RegCreateKeyExA(root, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_ALL_ACCESS, nullptr, &key, nullptr))
        return error;
    LONG error = ApplyValues(key, section, line);
    RegCloseKey(key);
    return error;
}

} // namespace

bool ImportRegistryText(std::string_view text, std::string_view source, std::string& error) {
    auto fail = [&](int line, const std::string& what) {
        error = std::string(source) + ":" + std::to_string(line) + ": " + what;
        return false;
    };
    regedit4::Document doc = regedit4::Parse(text);
    if (doc.problem)
        return fail(doc.problem->line, doc.problem->message);
    // All sections are checked before the first is applied, so the loop below can use the result
    // of RootByName without testing it.
    for (const regedit4::Section& section : doc.sections) {
        if (!RootByName(section.root))
            return fail(section.line, "unknown root key \"" + section.root + "\"");
        if (section.remove && section.path.empty())
            return fail(section.line, "a root key cannot be deleted");
    }
    RegistryTransaction transaction;
    for (const regedit4::Section& section : doc.sections) {
        HKEY root = *RootByName(section.root);
        int line = 0;
        // Returning here destroys the transaction without Commit, which drops the earlier sections
        // too. Describe may call back into the registry meanwhile, as the mutex is recursive.
        if (LONG result = ApplySection(section, root, line))
            return fail(line, Describe(result, root));
    }
    if (LONG result = transaction.Commit()) {
        error = std::string(source) + ": " + Describe(result, HKEY_LOCAL_MACHINE);
        return false;
    }
    return true;
}

bool ExportRegistryKey(std::string_view keyName, std::string& text, std::string& error) {
    size_t sep = std::min(keyName.find('\\'), keyName.size());
    std::optional<HKEY> root = RootByName(keyName.substr(0, sep));
    if (!root) {
        error = "unknown root key \"" + std::string(keyName.substr(0, sep)) +
                "\" (HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER or HKEY_CLASSES_ROOT)";
        return false;
    }
    // For "HKLM\Software" sep is 4 and the subkey starts at 5. For "HKLM" alone sep + 1 would be
    // 5, past the size of 4, where substr throws; min makes it 4 and the subkey empty.
    std::string subKey(keyName.substr(std::min(sep + 1, keyName.size())));
    LONG result = RegistryExportText(*root, subKey.c_str(), text);
    if (result == ERROR_FILE_NOT_FOUND)
        error = "no key " + std::string(keyName);
    else if (result != ERROR_SUCCESS)
        error = std::string(keyName) + ": " + Describe(result, *root);
    return result == ERROR_SUCCESS;
}

} // namespace win
