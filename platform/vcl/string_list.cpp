/*
 * Stores strings in a vector and reports changes through Changed. Text, comma text and Assign all
 * build or pass a whole list to SetList, which replaces the contents, sorts if needed and notifies
 * once. Order and search ignore ASCII case, and Add relies on the sorted order for its binary
 * search.
 */
#include "platform/vcl/string_list.h"

#include <algorithm>

#include "platform/vcl/class_publisher.h"
#include "platform/win/paths.h"

namespace vcl {

VCL_PUBLISH(TStringList) {
    p.Property("Strings", &TStringList::List, &TStringList::SetList);
}

namespace {

bool LessNoCase(const std::string& a, const std::string& b) {
    return win::ToUpperAscii(a) < win::ToUpperAscii(b);
}

} // namespace

// The limit is inclusive: Count() - 1 for reaching an item, Count() for Insert, which may append.
// For an empty list the first is -1, so each index throws.
void TStringList::CheckIndex(int index, int limit) const {
    if (index < 0 || index > limit)
        throw EListError::IndexOutOfBounds(index);
}

const std::string& TStringList::Strings(int index) const {
    CheckIndex(index, Count() - 1);
    return strings_[size_t(index)];
}

void TStringList::SetStrings(int index, const std::string& text) {
    CheckIndex(index, Count() - 1);
    strings_[size_t(index)] = text;
    Changed();
}

int TStringList::Add(const std::string& text) {
    // In a sorted list a new string goes after its equals: adding "b" to "a", "B" gives index 2.
    int index =
        sorted_ ? int(std::upper_bound(strings_.begin(), strings_.end(), text, LessNoCase) - strings_.begin())
                : Count();
    strings_.insert(strings_.begin() + index, text);
    Changed();
    return index;
}

void TStringList::Insert(int index, const std::string& text) {
    CheckIndex(index, Count());
    strings_.insert(strings_.begin() + index, text);
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index, Count() - 1);
    strings_.erase(strings_.begin() + index);
    Changed();
}

void TStringList::Clear() {
    if (strings_.empty())
        return;
    strings_.clear();
    Changed();
}

int TStringList::IndexOf(std::string_view text) const {
    for (size_t i = 0; i < strings_.size(); ++i)
        if (win::EqualNoCase(strings_[i], text))
            return int(i);
    return -1;
}

void TStringList::SetSorted(bool sorted) {
    if (sorted == sorted_)
        return;
    sorted_ = sorted;
    // Turning sorting off keeps the present order, so nothing is reported.
    if (sorted_) {
        std::stable_sort(strings_.begin(), strings_.end(), LessNoCase);
        Changed();
    }
}

std::string TStringList::Text() const {
    std::string text;
    for (const auto& s : strings_)
        text += s + "\r\n";
    return text;
}

// A lone CR, a lone LF or the pair ends a line. A break at the very end adds no empty line, which
// matches Text putting one after each string; "a\n\nb" gives "a", "" and "b".
void TStringList::SetText(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    SetList(lines);
}

std::string TStringList::CommaText() const {
    std::string text;
    for (size_t i = 0; i < strings_.size(); ++i) {
        const std::string& s = strings_[i];
        if (i)
            text += ',';
        // Blanks, commas and quotes would be misread by SetCommaText, so such items are quoted and
        // inner quotes doubled: b c becomes "b c" and d"e becomes "d""e". An empty item is written
        // as two quotes, which tells a list holding one empty string from an empty list.
        if (s.empty() || s.find_first_of(" ,\"") != std::string::npos) {
            text += '"';
            for (char c : s)
                text += c == '"' ? std::string("\"\"") : std::string(1, c);
            text += '"';
        } else {
            text += s;
        }
    }
    return text;
}

void TStringList::SetCommaText(std::string_view text) {
    std::vector<std::string> items;
    std::size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
    };
    skipBlanks();
    while (pos < text.size()) {
        std::string item;
        if (text[pos] == '"') {
            for (++pos; pos < text.size(); ++pos) {
                if (text[pos] == '"') {
                    // A doubled quote stands for one quote in the item; a single one closes it.
                    // Without a closing quote the item runs to the end of the text.
                    if (pos + 1 < text.size() && text[pos + 1] == '"') {
                        item += '"';
                        ++pos;
                        continue;
                    }
                    ++pos;
                    break;
                }
                item += text[pos];
            }
        } else {
            while (pos < text.size() && text[pos] != ',' && text[pos] != ' ')
                item += text[pos++];
        }
        items.push_back(item);
        skipBlanks();
        // A comma is optional after blanks, so a b,c gives three items. Two commas in a row give
        // an empty item between them, but one at the end adds none.
        if (pos < text.size() && text[pos] == ',') {
            ++pos;
            skipBlanks();
        }
    }
    SetList(items);
}

void TStringList::SetList(const std::vector<std::string>& strings) {
    strings_ = strings;
    if (sorted_)
        std::stable_sort(strings_.begin(), strings_.end(), LessNoCase);
    Changed();
}

void TStringList::Assign(const TPersistent* source) {
    auto* list = dynamic_cast<const TStringList*>(source);
    // A null source or another class ends up here and is left to the base class.
    if (!list) {
        TPersistent::Assign(source);
        return;
    }
    SetList(list->strings_);
}

} // namespace vcl
