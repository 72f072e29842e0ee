/*
 * Keeps one description per class in a process-wide map behind a mutex. Keys are upper-cased on
 * both registration and lookup, so "TfrmMain" and "TFRMMAIN" name the same entry.
 */
#include "platform/vcl/form_resources.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/win/paths.h"

namespace vcl {

namespace {

struct Resources {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<TFormResource>> byClass; // upper-case class name
};

Resources& AllResources() {
    // Built on the first call, so registrations made by static objects in other source files work
    // whatever order those objects are constructed in.
    static Resources resources;
    return resources;
}

} // namespace

void RegisterFormResource(std::string className, std::string fileName, std::string text) {
    auto& resources = AllResources();
    std::lock_guard lock(resources.mutex);
    auto& slot = resources.byClass[win::ToUpperAscii(className)];
    auto resource = std::make_unique<TFormResource>(
        TFormResource{std::move(className), std::move(fileName), std::move(text)});
    // Replacing moves into the existing object, so pointers that FindFormResource handed out
    // earlier stay valid and show the new text.
    if (slot)
        *slot = std::move(*resource);
    else
        slot = std::move(resource);
}

const TFormResource* FindFormResource(std::string_view className) {
    auto& resources = AllResources();
    std::lock_guard lock(resources.mutex);
    auto it = resources.byClass.find(win::ToUpperAscii(className));
    return it == resources.byClass.end() ? nullptr : it->second.get();
}

TFormResourceRegistration::TFormResourceRegistration(const char* className, const char* fileName,
                                                     const char* text) {
    RegisterFormResource(className, fileName, text);
}

} // namespace vcl
