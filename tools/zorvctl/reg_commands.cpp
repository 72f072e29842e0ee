// zorvctl reg export KEY FILE / zorvctl reg import FILE: the machine's registry as REGEDIT4 files.
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

#include "platform/win/machine.h"
#include "platform/win/registry_text.h"
#include "tools/zorvctl/commands.h"

namespace zorvctl {

namespace {

int Export(const std::string& key, const std::string& file) {
    if (!HaveMachine("reg export"))
        return 1;
    std::string text, error;
    // The whole text is built before the file is opened, so a failed export leaves an existing
    // file untouched.
    if (!win::ExportRegistryKey(key, text, error)) {
        std::cerr << "zorvctl reg export: " << error << "\n";
        return 1;
    }
    // Binary mode writes the line ends exactly as the export produced them.
    std::ofstream out(file, std::ios::binary);
    // A failed open ends up here too, since writing to a failed stream fails. The flush brings out
    // errors on buffered bytes, which the destructor would swallow.
    if (!out.write(text.data(), std::streamsize(text.size())) || !out.flush()) {
        std::cerr << "zorvctl reg export: cannot write " << file << "\n";
        return 1;
    }
    return 0;
}

int Import(const std::string& file) {
    if (!HaveMachine("reg import"))
        return 1;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "zorvctl reg import: cannot read " << file << "\n";
        return 1;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!win::ImportRegistryText(text, file, error)) {
        // The message holds only as long as a failed ImportRegistryText leaves the registry
        // unchanged.
        std::cerr << "zorvctl reg import: " << error << " (nothing was imported)\n";
        return 1;
    }
    return 0;
}

} // namespace

void AddRegCommands(CLI::App& app) {
    CLI::App* reg = app.add_subcommand("reg", "The machine's registry as REGEDIT4 files");
    reg->require_subcommand(1);

    // CLI11 keeps references to these strings and fills them while parsing, after this function
    // has returned. The callback's copies of the shared pointers keep them alive until then.
    auto key = std::make_shared<std::string>();
    auto exportFile = std::make_shared<std::string>();
    CLI::App* exp = reg->add_subcommand("export", "Write a key and its subtree to a REGEDIT4 file");
    exp->add_option("KEY", *key, "the key, e.g. HKEY_LOCAL_MACHINE\\Enum\\PCI")->required();
    exp->add_option("FILE", *exportFile, "the file to write")->required();
    // Runs only once both required arguments are filled in.
    exp->callback([key, exportFile] { ExitCode() = Export(*key, *exportFile); });

    auto importFile = std::make_shared<std::string>();
    CLI::App* imp = reg->add_subcommand(
        "import", "Merge a REGEDIT4 file into the registry ([-KEY] deletes a key, \"name\"=- a value)");
    imp->add_option("FILE", *importFile, "the REGEDIT4 file")->required();
    imp->callback([importFile] { ExitCode() = Import(*importFile); });
}

} // namespace zorvctl
