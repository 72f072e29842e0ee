// Shows the screen to a person. The headless presenter shows nothing (the screen is composed only
// when a screenshot asks for it); the SDL presenter shows it in a window and takes mouse and keys.
#pragma once

namespace desktop {

class Presenter {
public:
    virtual ~Presenter() = default;
    // Something on the screen changed (any thread).
    virtual void ScreenChanged() = 0;
};

class HeadlessPresenter : public Presenter {
public:
    void ScreenChanged() override {}
};

} // namespace desktop
