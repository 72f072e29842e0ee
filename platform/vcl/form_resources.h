// Form descriptions built into the program, each under the class name of its root object
// ("TfrmMain"). The CMake function zorv_embed_forms generates their registration.
#pragma once

#include <string>
#include <string_view>

namespace vcl {

struct TFormResource {
    std::string className;
    std::string fileName; // as errors name it, e.g. "forms/zorv795/main_form.form"
    std::string text;
};

// Registers (or replaces) the description of a class.
void RegisterFormResource(std::string className, std::string fileName, std::string text);
const TFormResource* FindFormResource(std::string_view className);

// Registers a description when the program starts (the generated sources hold one each).
struct TFormResourceRegistration {
    TFormResourceRegistration(const char* className, const char* fileName, const char* text);
};

} // namespace vcl
