/*
 * Sets up files and registry values before a run and reads files and keys back. The file functions
 * take the path as given, while the registry ones take no machine and so work on the one this
 * process is set to.
 */
#include "tests/uninstaller/machine_edit.h"

#include <fstream>
#include <gtest/gtest.h>

#include "platform/vcl/registry.h"

namespace uninstalltest {

namespace fs = std::filesystem;

void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void MakeReadOnly(const fs::path& file) {
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

void SetString(win::HKEY root, const std::string& key, const std::string& name, const std::string& value) {
    vcl::TRegistry registry;
    registry.SetRootKey(root);
    // ASSERT returns from this function only, so the calling test carries on after a failed open.
    ASSERT_TRUE(registry.OpenKey(key, true)) << key;
    registry.WriteString(name, value);
}

bool KeyExists(win::HKEY root, const std::string& key) {
    vcl::TRegistry registry;
    registry.SetRootKey(root);
    return registry.KeyExists(key);
}

} // namespace uninstalltest
