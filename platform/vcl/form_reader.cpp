/*
 * Fills an existing form from its textual description. Read parses the text and then checks the
 * whole tree, with its classes, properties, handlers, references and bound fields, before it
 * changes the form. Only then are the components created and their properties set, references
 * between them resolved and Loaded called. The creating half does without many tests because the
 * checking half has already made them, so a rule loosened there must be handled here as well.
 * names_, references_ and loaded_ carry results from one step to the next.
 */
#include "platform/vcl/form_reader.h"

#include <cstdint>
#include <limits>

#include "platform/vcl/custom_form.h"
#include "platform/vcl/enum_info.h"
#include "platform/vcl/form_parser.h"
#include "platform/vcl/screen.h"
#include "platform/win/paths.h"

namespace vcl {

namespace {

using Kind = TDescribedValue::Kind;

// "Font.Style" gives Font and Style; a name without a dot gives one part, so the result is never
// empty.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t dot; (dot = path.find('.', start)) != std::string::npos; start = dot + 1)
        parts.push_back(path.substr(start, dot - start));
    parts.push_back(path.substr(start));
    return parts;
}

// Words for the "... expected" part of Convert's messages.
std::string KindName(TPropertyKind kind) {
    switch (kind) {
    case TPropertyKind::Integer:
        return "integer";
    case TPropertyKind::Boolean:
        return "True or False";
    case TPropertyKind::String:
        return "string";
    case TPropertyKind::Enumeration:
        return "identifier";
    case TPropertyKind::Set:
        return "set";
    case TPropertyKind::StringList:
        return "list of strings";
    case TPropertyKind::Component:
        return "component name";
    case TPropertyKind::Event:
        return "handler name";
    case TPropertyKind::Class:
        break;
    }
    return "object";
}

} // namespace

// names_, references_ and loaded_ are only added to, so a reader serves one Read: in a second one
// a named root would already count as a duplicate.
TFormReader::TFormReader(TCustomForm& root, std::string fileName)
    : root_(root), fileName_(std::move(fileName)) {}

void TFormReader::Fail(int line, const std::string& what) const {
    throw EReadError(fileName_ + ", line " + std::to_string(line) + ": " + what);
}

// Gives for example "Caption of Button1", or the class name in place of the name for an unnamed
// object.
std::string TFormReader::Where(const std::string& property, const TObjectDescription& object) const {
    return property + " of " + (object.name.empty() ? object.className : object.name);
}

void TFormReader::Read(std::string_view text) {
    TObjectDescription description = TFormParser(text, fileName_).Parse();
    if (!win::EqualNoCase(description.className, root_.ClassName()))
        Fail(description.line,
             "the description of " + description.className + " cannot be read into " + root_.ClassName());
    // The names must be complete before Validate runs, as a property may refer to a component
    // described further down. The root's class comes from the form itself, not from a lookup by
    // class name.
    CollectNames(description, root_.ClassInfo());
    Validate(description, root_.ClassInfo(), nullptr);
    ValidateFields();
    ApplyRoot(description);
    // Needs all components to exist, and comes before CallLoaded so that Loaded finds the
    // references set.
    ResolveReferences();
    CallLoaded();
}

// ---- checking ---------------------------------------------------------------------------------------

void TFormReader::CollectNames(const TObjectDescription& object, const TClassInfo& info) {
    if (!object.name.empty()) {
        // Names are unique across the whole tree, the root included and case ignored, because
        // references and fields find components by name alone. Unnamed objects are skipped and
        // cannot be referred to.
        if (DescribedClass(object.name))
            Fail(object.line, "a component named " + object.name + " already exists");
        names_.emplace_back(object.name, &info);
    }
    for (const auto& child : object.children)
        CollectNames(child, ClassOf(child));
}

const TClassInfo& TFormReader::ClassOf(const TObjectDescription& object) const {
    const TClassInfo* info = FindClass(object.className);
    // A class must be both known and creatable, so ApplyChild can call Create on the result
    // directly.
    if (!info || !info->CanCreate())
        throw EClassNotFound(fileName_ + ", line " + std::to_string(object.line) + ": class " +
                             object.className + " not found (object " + object.name + ")");
    return *info;
}

const TClassInfo* TFormReader::DescribedClass(const std::string& name) const {
    for (const auto& [described, info] : names_)
        if (win::EqualNoCase(described, name))
            return info;
    return nullptr;
}

void TFormReader::Validate(const TObjectDescription& object, const TClassInfo& info,
                           const TClassInfo* enclosing) {
    // Controls need a windowed parent, while other components may be nested anywhere. ApplyChild
    // relies on this when it casts the enclosing component to TWinControl. The root has no
    // enclosing class and skips the test.
    if (enclosing && info.InheritsFrom(TControl::StaticClassInfo()) &&
        !enclosing->InheritsFrom(TWinControl::StaticClassInfo()))
        Fail(object.line, object.name + " (" + info.Name() + ") cannot be placed in a " + enclosing->Name());
    for (const auto& property : object.properties)
        ValidateProperty(property, object, info);
    for (const auto& child : object.children)
        Validate(child, ClassOf(child), &info);
}

// Follows a dotted name through class descriptions alone, as no object exists yet. For
// "Font.Style" it finds Font, moves to the class of that property and finds Style there. Only the
// last part may be something other than a Class property.
const TPropertyInfo& TFormReader::Resolve(const TClassInfo& info, const TDescribedProperty& property,
                                          const TObjectDescription& object) const {
    auto parts = SplitPath(property.name);
    const TClassInfo* current = &info;
    const TPropertyInfo* found = nullptr;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        found = current->FindProperty(parts[i]);
        if (!found)
            Fail(property.line, "property " + property.name + " does not exist in " +
                                    (object.name.empty() ? "" : object.name + " ") + "(" + info.Name() + ")");
        if (i + 1 < parts.size()) {
            if (found->kind != TPropertyKind::Class)
                Fail(property.line, parts[i] + " of " + object.name + " has no properties of its own");
            current = &found->classInfo();
        }
    }
    return *found;
}

void TFormReader::ValidateProperty(const TDescribedProperty& property, const TObjectDescription& object,
                                   const TClassInfo& info) {
    const TPropertyInfo& target = Resolve(info, property, object);
    std::string where = Where(property.name, object);
    const TDescribedValue& value = property.value;
    switch (target.kind) {
    case TPropertyKind::Class:
        // An object-valued property is changed only through its parts, so ApplyProperty has no
        // case for it.
        Fail(property.line, property.name + " of " + object.name + " takes no value; set its properties");
    case TPropertyKind::Event: {
        if (value.kind != Kind::Identifier)
            Fail(value.line, "invalid value for " + where + ": handler name expected");
        const auto* handler = root_.PublishedHandlers().Find(value.text);
        if (!handler)
            Fail(value.line,
                 "handler " + value.text + " for " + where + " not found in " + root_.ClassName());
        // The handler is stored without its static type, so comparing the event types is what
        // keeps a handler with another signature from being attached.
        if (handler->eventType != target.eventType)
            Fail(value.line, "handler " + value.text + " does not fit " + where);
        if (!target.setEvent)
            Fail(value.line, where + " is read-only");
        // Events are written through setEvent, so the test of set below does not concern them.
        return;
    }
    case TPropertyKind::Component: {
        if (value.kind != Kind::Identifier)
            Fail(value.line, "invalid value for " + where + ": component name expected");
        const TClassInfo* referenced = DescribedClass(value.text);
        if (!referenced)
            Fail(value.line, "component " + value.text + " for " + where + " not found");
        // A class derived from the property's class is accepted too.
        if (!referenced->InheritsFrom(target.classInfo()))
            Fail(value.line, "component " + value.text + " for " + where + " is a " + referenced->Name() +
                                 ", not a " + target.classInfo().Name());
        break;
    }
    default:
        // Called for its checks only; the result is dropped, and ApplyProperty converts the same
        // value again when it sets it.
        Convert(target, value, where);
        break;
    }
    if (!target.set)
        Fail(property.line, where + " is read-only");
}

void TFormReader::ValidateFields() const {
    for (const auto& field : root_.fields_) {
        const TClassInfo* described = DescribedClass(field.name);
        if (!described)
            Fail(1,
                 "field " + field.name + " of " + root_.ClassName() + " has no component in the description");
        if (!described->InheritsFrom(field.classInfo()))
            Fail(1, "component " + field.name + " is a " + described->Name() + ", not the " +
                        field.classInfo().Name() + " that field " + field.name + " takes");
    }
}

// Turns a parsed value into the form the property's setter takes, or fails with the line of the
// value. No case accepts a number with a fraction.
TValue TFormReader::Convert(const TPropertyInfo& info, const TDescribedValue& value,
                            const std::string& where) const {
    // Always throws, so the breaks after its calls and the final empty return are never reached.
    auto expected = [&](const std::string& what) {
        Fail(value.line, "invalid value for " + where + ": " + what + " expected");
    };
    switch (info.kind) {
    case TPropertyKind::Integer:
        if (value.kind == Kind::Integer) {
            // Only the lower bound needs a test, since the lexer stops at 4294967295. That largest
            // value comes out as -1, and -2147483648 is still accepted.
            if (value.integer < std::numeric_limits<std::int32_t>::min())
                Fail(value.line, "value for " + where + " out of range");
            // Above 2^31 - 1 the bits count, as for colours written in hexadecimal.
            return std::int64_t(std::int32_t(std::uint32_t(value.integer)));
        }
        // Integer properties can have named values; an unknown name falls through to the error
        // below.
        if (value.kind == Kind::Identifier && info.idents)
            if (auto number = info.idents->ToInt(value.text))
                return *number;
        expected(info.idents ? "integer or identifier" : "integer");
        break;
    case TPropertyKind::Boolean:
        if (value.kind == Kind::Identifier && win::EqualNoCase(value.text, "True"))
            return true;
        if (value.kind == Kind::Identifier && win::EqualNoCase(value.text, "False"))
            return false;
        expected(KindName(info.kind));
        break;
    case TPropertyKind::String:
        if (value.kind == Kind::String)
            return value.text;
        expected(KindName(info.kind));
        break;
    case TPropertyKind::Enumeration:
        if (value.kind == Kind::Identifier)
            if (auto ordinal = info.enumInfo->Value(value.text))
                return std::int64_t(*ordinal);
        expected("one of the values of " + info.enumInfo->TypeName());
        break;
    case TPropertyKind::Set:
        if (value.kind == Kind::Set) {
            std::uint32_t bits = 0;
            for (const auto& element : value.identifiers) {
                auto ordinal = info.enumInfo->Value(element);
                if (!ordinal)
                    Fail(value.line, element + " is not one of the values of " + info.enumInfo->TypeName() +
                                         " (" + where + ")");
                // One bit per ordinal: elements with ordinals 0 and 2 give 1 | 4 = 5. A repeated
                // element changes nothing, and the empty set is 0. Ordinals must stay below 32 for
                // the shift to be defined.
                bits |= std::uint32_t(1) << *ordinal;
            }
            return std::int64_t(bits);
        }
        expected(KindName(info.kind));
        break;
    case TPropertyKind::StringList:
        if (value.kind == Kind::List) {
            std::vector<std::string> strings;
            for (const auto& item : value.items) {
                if (item.kind != Kind::String)
                    Fail(item.line, "invalid value for " + where + ": strings expected in the list");
                strings.push_back(item.text);
            }
            return strings;
        }
        expected(KindName(info.kind));
        break;
    default:
        expected(KindName(info.kind));
    }
    return {};
}

// ---- creating ---------------------------------------------------------------------------------------

std::string TFormReader::UniqueRootName(const std::string& name) const {
    // A name is taken if another form on the screen or another component of the same owner has it.
    // The root itself does not count, so it can keep its own name.
    auto taken = [&](const std::string& candidate) {
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (Screen->Forms(i) != &root_ && win::EqualNoCase(Screen->Forms(i)->Name(), candidate))
                return true;
        TComponent* owner = root_.Owner();
        TComponent* sibling = owner ? owner->FindComponent(candidate) : nullptr;
        return sibling && sibling != &root_;
    };
    std::string candidate = name;
    // Tries the plain name first, then numbered ones: if Form1 and Form1_1 are taken, the result
    // is Form1_2.
    for (int i = 1; taken(candidate); ++i)
        candidate = name + "_" + std::to_string(i);
    return candidate;
}

void TFormReader::ApplyRoot(const TObjectDescription& object) {
    // Set before the name and the properties, so that setters can tell loading from ordinary
    // changes. csReading is removed at the end of this method, csLoading is not.
    root_.SetComponentStateItem(csLoading, true);
    root_.SetComponentStateItem(csReading, true);
    loaded_.emplace_back(&root_, object.line);
    // Keeps the name as described, since the form may get another one below while references in
    // the text still use this one.
    rootName_ = object.name;
    if (!object.name.empty())
        root_.SetName(UniqueRootName(object.name));
    // Alignment waits until all properties and children are in place, instead of moving controls
    // at each step.
    root_.DisableAlign();
    ApplyProperties(root_, object);
    for (const auto& child : object.children)
        ApplyChild(child, root_);
    root_.EnableAlign();
    root_.SetComponentStateItem(csReading, false);
}

void TFormReader::ApplyChild(const TObjectDescription& object, TComponent& enclosing) {
    // The root owns every component, however deep it is nested; this lets ResolveReferences find
    // them all through root_.FindComponent.
    TComponent* component = ClassOf(object).Create(&root_);
    component->SetComponentStateItem(csLoading, true);
    component->SetComponentStateItem(csReading, true);
    // Added before the children are created, so in loaded_ a component comes ahead of those nested
    // in it.
    loaded_.emplace_back(component, object.line);
    try {
        component->SetName(object.name);
    } catch (const Exception& e) {
        // Gives the error raised by SetName the file and line of the object.
        Fail(object.line, e.Message());
    }
    // Fields are bound before the properties are set, so code run by a setter can already use the
    // field for this component.
    for (const auto& field : root_.fields_)
        if (win::EqualNoCase(field.name, object.name))
            field.bind(component);
    // The parent is set before the properties, so setters run with it in place. It is the
    // enclosing object, unlike the owner, which is the root; components that are not controls get
    // no parent.
    if (auto* control = dynamic_cast<TControl*>(component))
        control->SetParent(dynamic_cast<TWinControl*>(&enclosing));
    auto* windowed = dynamic_cast<TWinControl*>(component);
    if (windowed)
        windowed->DisableAlign();
    ApplyProperties(*component, object);
    for (const auto& child : object.children)
        ApplyChild(child, *component);
    if (windowed)
        windowed->EnableAlign();
    component->SetComponentStateItem(csReading, false);
}

void TFormReader::ApplyProperties(TComponent& component, const TObjectDescription& object) {
    // Applied in the order of the text, which matters where one setter depends on an earlier
    // value.
    for (const auto& property : object.properties) {
        try {
            ApplyProperty(component, property, object);
        } catch (const EFilerError&) {
            throw;
        } catch (const std::exception& e) {
            Fail(property.line, "error setting " + Where(property.name, object) + ": " + e.what());
        }
    }
}

void TFormReader::ApplyProperty(TComponent& component, const TDescribedProperty& property,
                                const TObjectDescription& object) {
    TObject* target = &component;
    const TPropertyInfo* info = nullptr;
    auto parts = SplitPath(property.name);
    // Walks the same path as Resolve, but on live objects. For "Font.Style" target moves from the
    // component to its Font object and info ends on Style. Validation found every part, so info is
    // not null here.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        info = target->ClassInfo().FindProperty(parts[i]);
        if (i + 1 < parts.size())
            target = std::get<TObject*>(info->get(*target));
    }
    switch (info->kind) {
    case TPropertyKind::Event:
        // Find cannot fail at this point, as ValidateProperty has already looked up the same
        // handler.
        info->setEvent(*target, root_.PublishedHandlers().Find(property.value.text)->event.get());
        break;
    case TPropertyKind::Component:
        // The component named here may not have been created yet, so only the object, the property
        // and the name are noted. target may be a nested object, not the component itself.
        references_.push_back({target, info, property.value.text, property.line});
        break;
    default:
        info->set(*target, Convert(*info, property.value, Where(property.name, object)));
        break;
    }
}

void TFormReader::ResolveReferences() {
    for (const auto& reference : references_) {
        // The root is matched by its described name: if Form1 was renamed Form1_1, a reference to
        // Form1 still means this form.
        TComponent* component = win::EqualNoCase(reference.name, rootName_)
                                    ? static_cast<TComponent*>(&root_)
                                    : root_.FindComponent(reference.name);
        try {
            reference.property->set(*reference.target, TValue(static_cast<TObject*>(component)));
        } catch (const std::exception& e) {
            Fail(reference.line, "error setting " + reference.property->name + ": " + e.what());
        }
    }
}

void TFormReader::CallLoaded() {
    // Runs in order of creation, the root first and each component before its children, so Loaded
    // of a container cannot count on its children being completed.
    for (const auto& [component, line] : loaded_) {
        try {
            component->Loaded();
        } catch (const std::exception& e) {
            Fail(line, "error completing " +
                           (component->Name().empty() ? component->ClassName() : component->Name()) + ": " +
                           e.what());
        }
    }
}

} // namespace vcl
