// Parses the text of a form description:
//
//   object Name: TClass
//     Property = value            (in streaming order)
//     Font.Style = [fsBold]       (nested properties, sets)
//     Items.Strings = ('a' 'b')   (lists)
//     OnClick = HandlerName       (identifiers: enumeration values, colours, handlers, components)
//     object Child: TClass ... end
//   end
//
// Properties come before nested objects. Strings continue across lines with '+'.
#pragma once

#include <string>
#include <string_view>

#include "platform/vcl/form_description.h"
#include "platform/vcl/form_lexer.h"

namespace vcl {

class TFormParser {
public:
    TFormParser(std::string_view text, std::string fileName);

    // EParserError naming the file and line of the first thing that does not fit.
    TObjectDescription Parse();

private:
    TObjectDescription ParseObject();
    TDescribedProperty ParseProperty();
    TDescribedValue ParseValue();
    std::string ParseDottedName();
    void Advance();
    bool IsSymbol(char symbol) const;
    bool IsKeyword(std::string_view keyword) const;
    void Expect(char symbol);
    std::string ExpectIdentifier(std::string_view what);
    [[noreturn]] void Unexpected(std::string_view expected) const;

    TFormLexer lexer_;
    TToken token_;
};

} // namespace vcl
