/*
 * Builds a tree of object descriptions by recursive descent with one token of lookahead. token_
 * holds the first token not yet used: a parse method starts with it on the first token of its
 * construct and leaves it on the one after. ParseObject calls itself for nested objects and
 * ParseProperty for the rest, and ParseValue calls itself for list items. The result is purely
 * textual; whether classes, properties and values exist or fit is not checked here. The first
 * mismatch ends parsing with an exception from Unexpected or Fail.
 */
#include "platform/vcl/form_parser.h"

#include "platform/win/paths.h"

namespace vcl {

TFormParser::TFormParser(std::string_view text, std::string fileName) : lexer_(text, std::move(fileName)) {
    // Loads the first token, as the other methods expect token_ to be filled.
    Advance();
}

void TFormParser::Advance() {
    token_ = lexer_.Next();
}

bool TFormParser::IsSymbol(char symbol) const {
    return token_.kind == TTokenKind::Symbol && token_.text[0] == symbol;
}

// Keywords are ordinary identifiers compared without regard to case, so "END" closes an object
// too.
bool TFormParser::IsKeyword(std::string_view keyword) const {
    return token_.kind == TTokenKind::Identifier && win::EqualNoCase(token_.text, keyword);
}

// Names the line of the offending token, which may come after the construct that was left
// incomplete.
void TFormParser::Unexpected(std::string_view expected) const {
    std::string found;
    switch (token_.kind) {
    case TTokenKind::End:
        found = "end of text";
        break;
    case TTokenKind::String:
        found = "string '" + token_.text + "'";
        break;
    case TTokenKind::Integer:
    case TTokenKind::Float:
        found = "number";
        break;
    case TTokenKind::Binary:
        found = "binary data";
        break;
    default:
        found = "'" + token_.text + "'";
    }
    lexer_.Fail(token_.line, std::string(expected) + " expected but " + found + " found");
}

void TFormParser::Expect(char symbol) {
    if (!IsSymbol(symbol))
        Unexpected(std::string("'") + symbol + "'");
    Advance();
}

std::string TFormParser::ExpectIdentifier(std::string_view what) {
    if (token_.kind != TTokenKind::Identifier)
        Unexpected(what);
    // Copied before Advance replaces token_.
    std::string name = token_.text;
    Advance();
    return name;
}

TObjectDescription TFormParser::Parse() {
    TObjectDescription root = ParseObject();
    // Anything after the root's "end" is an error, so a text holds exactly one root object.
    if (token_.kind != TTokenKind::End)
        Unexpected("end of text");
    return root;
}

TObjectDescription TFormParser::ParseObject() {
    // Both words are read the same way; which of them was used is not recorded.
    if (!IsKeyword("object") && !IsKeyword("inherited"))
        Unexpected("'object'");
    TObjectDescription object;
    object.line = token_.line;
    Advance();
    // The first identifier is the name only if a colon follows: "object Ok: TButton" has both,
    // while "object TButton" leaves the name empty.
    std::string first = ExpectIdentifier("object name");
    if (IsSymbol(':')) {
        Advance();
        object.name = first;
        object.className = ExpectIdentifier("class name");
    } else {
        object.className = first;
    }
    for (;;) {
        // Tested before properties, since "end" and "object" would otherwise pass as property
        // names.
        if (IsKeyword("end")) {
            Advance();
            return object;
        }
        if (IsKeyword("object") || IsKeyword("inherited")) {
            object.children.push_back(ParseObject());
            continue;
        }
        if (token_.kind != TTokenKind::Identifier)
            Unexpected("property name, 'object' or 'end'");
        // Keeps the order promised to the reader: all properties of an object come before its
        // first child.
        if (!object.children.empty())
            lexer_.Fail(token_.line, "property " + token_.text + " after nested objects");
        object.properties.push_back(ParseProperty());
    }
}

// Each dot is its own token, so spaces around it vanish: "Font . Style" gives "Font.Style".
std::string TFormParser::ParseDottedName() {
    std::string name = ExpectIdentifier("name");
    while (IsSymbol('.')) {
        Advance();
        name += "." + ExpectIdentifier("name");
    }
    return name;
}

TDescribedProperty TFormParser::ParseProperty() {
    TDescribedProperty property;
    property.line = token_.line;
    property.name = ParseDottedName();
    Expect('=');
    property.value = ParseValue();
    return property;
}

TDescribedValue TFormParser::ParseValue() {
    TDescribedValue value;
    value.line = token_.line;
    // The lexer yields '-' as a symbol, so -5 arrives as two tokens and gets its sign here. Only a
    // number may follow the minus.
    bool negative = IsSymbol('-');
    if (negative)
        Advance();
    switch (token_.kind) {
    case TTokenKind::Integer:
        value.kind = TDescribedValue::Kind::Integer;
        value.integer = negative ? -token_.integer : token_.integer;
        Advance();
        return value;
    case TTokenKind::Float:
        value.kind = TDescribedValue::Kind::Float;
        value.number = negative ? -token_.number : token_.number;
        Advance();
        return value;
    default:
        if (negative)
            Unexpected("number");
        break;
    }
    switch (token_.kind) {
    case TTokenKind::String:
        value.kind = TDescribedValue::Kind::String;
        value.text = token_.text;
        Advance();
        // A '+' joins strings, also across lines: 'ab' + 'cd' becomes abcd. Without it the next
        // string is left for the caller, which in a list makes it a separate item.
        while (IsSymbol('+')) {
            Advance();
            if (token_.kind != TTokenKind::String)
                Unexpected("string");
            value.text += token_.text;
            Advance();
        }
        return value;
    case TTokenKind::Identifier:
        value.kind = TDescribedValue::Kind::Identifier;
        value.text = ParseDottedName();
        return value;
    case TTokenKind::Binary:
        value.kind = TDescribedValue::Kind::Binary;
        value.text = token_.text;
        Advance();
        return value;
    default:
        break;
    }
    if (IsSymbol('[')) {
        value.kind = TDescribedValue::Kind::Set;
        Advance();
        // An empty set [] is valid, but a comma must be followed by another element.
        if (!IsSymbol(']')) {
            value.identifiers.push_back(ExpectIdentifier("set element"));
            while (IsSymbol(',')) {
                Advance();
                value.identifiers.push_back(ExpectIdentifier("set element"));
            }
        }
        Expect(']');
        return value;
    }
    if (IsSymbol('(')) {
        value.kind = TDescribedValue::Kind::List;
        Advance();
        // Items have no separators; each ParseValue stops where the next one starts, so (1 -2)
        // holds 1 and -2. Items may be lists themselves.
        while (!IsSymbol(')')) {
            // Without this test ParseValue would report a missing value instead of the missing
            // parenthesis.
            if (token_.kind == TTokenKind::End)
                Unexpected("')'");
            value.items.push_back(ParseValue());
        }
        Advance();
        return value;
    }
    Unexpected("value");
}

} // namespace vcl
