// Reads a form description into a form: first it checks the whole description against the classes,
// properties, handlers and fields it names, so that a bad description raises before anything is
// created and before any handler runs; then it creates each component by class name (owned by the
// form, parented to the enclosing windowed control), sets the properties in file order while the
// components are loading, binds events to the form's published handlers, resolves references to
// components once everything exists, and calls Loaded on every component.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/form_description.h"
#include "platform/vcl/property_info.h"

namespace vcl {

class TClassInfo;
class TComponent;
class TCustomForm;
class TObject;

class TFormReader {
public:
    TFormReader(TCustomForm& root, std::string fileName);

    // EParserError, EClassNotFound or EReadError naming the file, the line and what is wrong.
    void Read(std::string_view text);

private:
    struct Reference {
        TObject* target;
        const TPropertyInfo* property;
        std::string name;
        int line;
    };

    [[noreturn]] void Fail(int line, const std::string& what) const;
    std::string Where(const std::string& property, const TObjectDescription& object) const;

    void CollectNames(const TObjectDescription& object, const TClassInfo& info);
    // The registered class an object names (EClassNotFound when there is none).
    const TClassInfo& ClassOf(const TObjectDescription& object) const;
    const TClassInfo* DescribedClass(const std::string& name) const;
    void Validate(const TObjectDescription& object, const TClassInfo& info, const TClassInfo* enclosing);
    void ValidateProperty(const TDescribedProperty& property, const TObjectDescription& object,
                          const TClassInfo& info);
    void ValidateFields() const;
    const TPropertyInfo& Resolve(const TClassInfo& info, const TDescribedProperty& property,
                                 const TObjectDescription& object) const;
    TValue Convert(const TPropertyInfo& info, const TDescribedValue& value, const std::string& where) const;

    void ApplyRoot(const TObjectDescription& object);
    void ApplyChild(const TObjectDescription& object, TComponent& enclosing);
    void ApplyProperties(TComponent& component, const TObjectDescription& object);
    void ApplyProperty(TComponent& component, const TDescribedProperty& property,
                       const TObjectDescription& object);
    void ResolveReferences();
    void CallLoaded();
    std::string UniqueRootName(const std::string& name) const;

    TCustomForm& root_;
    std::string fileName_;
    std::string rootName_;
    std::vector<std::pair<std::string, const TClassInfo*>> names_; // described objects by name
    std::vector<std::pair<TComponent*, int>> loaded_;              // created components and their lines
    std::vector<Reference> references_;
};

} // namespace vcl
