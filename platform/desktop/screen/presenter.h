// Shows the screen to a person. The headless presenter shows nothing (the screen is composed only
// when a screenshot asks for it, so it need not follow every change of the windows' content); the SDL
// presenter shows it in a window and takes mouse and keys.
#pragma once

namespace desktop {

class Presenter {
public:
    virtual ~Presenter() = default;
    // Something on the screen changed (any thread).
    virtual void ScreenChanged() = 0;
    // Whether the screen is shown as it changes, so that each change of content must be damaged.
    virtual bool ShowsChanges() const { return true; }
};

class HeadlessPresenter : public Presenter {
public:
    void ScreenChanged() override {}
    bool ShowsChanges() const override { return false; }
};

} // namespace desktop
