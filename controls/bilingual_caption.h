// The German and English captions that the bilingual controls carry beside the platform's own
// caption. German is the language of the user interface: assigning it also sets the visible caption;
// the English text only travels with the form description.
#pragma once

#include <string>

namespace vcl {
class TComponent;
}

namespace controls {

template <class Base> class TBilingualCaption : public Base {
public:
    explicit TBilingualCaption(vcl::TComponent* owner) : Base(owner) {}

    const std::string& CaptionEnglish() const { return captionEnglish_; }
    void SetCaptionEnglish(const std::string& value) { captionEnglish_ = value; }
    const std::string& CaptionGerman() const { return captionGerman_; }
    void SetCaptionGerman(const std::string& value) {
        captionGerman_ = value;
        this->SetCaption(value);
    }

private:
    std::string captionEnglish_;
    std::string captionGerman_;
};

} // namespace controls
