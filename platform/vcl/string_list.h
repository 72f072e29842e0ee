// A list of strings (the items of a combo box, names read from the registry). Lookups compare
// without regard to case; the list keeps its order unless Sorted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/event.h"
#include "platform/vcl/persistent.h"

namespace vcl {

class TStringList : public TPersistent {
    VCL_CLASS(TStringList, TPersistent)

    TStringList() = default;

    int Count() const { return int(strings_.size()); }
    // EListError for an index outside 0 .. Count - 1.
    const std::string& Strings(int index) const;
    void SetStrings(int index, const std::string& text);
    const std::string& operator[](int index) const { return Strings(index); }
    // The index of the new string (its sorted place when Sorted).
    int Add(const std::string& text);
    void Insert(int index, const std::string& text);
    void Delete(int index);
    void Clear();
    int IndexOf(std::string_view text) const;

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);

    // The strings, each followed by a line break; setting it splits at CR LF, LF or CR.
    std::string Text() const;
    void SetText(std::string_view text);
    // The strings separated by commas, quoted where they hold blanks, commas or quotes.
    std::string CommaText() const;
    void SetCommaText(std::string_view text);
    const std::vector<std::string>& List() const { return strings_; }
    void SetList(const std::vector<std::string>& strings);

    void Assign(const TPersistent* source) override;

    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(const TNotifyEvent& handler) { onChange_ = handler; }

private:
    void Changed() { onChange_(this); }
    void CheckIndex(int index, int limit) const;

    std::vector<std::string> strings_;
    bool sorted_ = false;
    TNotifyEvent onChange_;
};

} // namespace vcl
