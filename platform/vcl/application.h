// The application object: it owns the long-lived forms, runs the message loop and is the default
// handling of exceptions. The program makes one, on its main function's stack, and the global
// Application points to it while it lives; destroying it frees every component it owns, the last
// created first.
//
//   int main() {
//       vcl::TApplication application;
//       Application->Initialize();
//       Application->SetTitle("Zorv 7 Deinstallation");
//       Application->CreateForm(frmMain);
//       Application->Run();
//   }
#pragma once

#include <exception>
#include <new>
#include <string>

#include "platform/vcl/component.h"
#include "platform/vcl/event.h"
#include "platform/win/types.h"

namespace vcl {

class TCustomForm;

using TExceptionEvent = Event<TObject*, const Exception&>;

class TApplication : public TComponent {
    VCL_CLASS(TApplication, TComponent)

    explicit TApplication(TComponent* owner = nullptr);
    ~TApplication() override;

    void Initialize() {}
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);
    // The first form made with CreateForm.
    TCustomForm* MainForm() const { return mainForm_; }
    bool ShowMainForm() const { return showMainForm_; }
    void SetShowMainForm(bool show) { showMainForm_ = show; }

    // Makes a component of class T owned by the application; reference holds it before its
    // constructor runs (so OnCreate already sees it) and is cleared again when construction fails.
    template <class T> void CreateForm(T*& reference) {
        void* memory = ::operator new(sizeof(T));
        reference = static_cast<T*>(memory);
        try {
            new (memory) T(this);
        } catch (...) {
            ::operator delete(memory);
            reference = nullptr;
            throw;
        }
        FormCreated(reference);
    }

    // Shows the main form and handles messages until the application is terminated.
    void Run();
    // Handles every message waiting now.
    void ProcessMessages();
    // Handles one message, waiting for one when there is none.
    void HandleMessage();
    // Ends Run once the messages posted before have been handled.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The default handling of the exception being handled (call it inside a catch block): EAbort is
    // silent; others go to OnException or, without one, to ShowException.
    void HandleException(TObject* sender);
    // The default error box: the message (a full stop added unless it ends in one or in a character
    // sorting before it), the application title, an OK button and the stop icon.
    void ShowException(const Exception& exception);
    // A message box owned by the active window.
    int MessageBox(const std::string& text, const std::string& caption, win::UINT flags);

    // The program as a whole is active (the user works in one of its windows).
    bool Active() const;
    // The hidden window of the application, which hears the application's activation.
    win::HWND Handle() const { return handle_; }

    const TExceptionEvent& OnException() const { return onException_; }
    void SetOnException(const TExceptionEvent& handler) { onException_ = handler; }
    const TNotifyEvent& OnActivate() const { return onActivate_; }
    void SetOnActivate(const TNotifyEvent& handler) { onActivate_ = handler; }
    const TNotifyEvent& OnDeactivate() const { return onDeactivate_; }
    void SetOnDeactivate(const TNotifyEvent& handler) { onDeactivate_ = handler; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void FormCreated(TComponent* component);
    bool ProcessMessage();
    static win::LRESULT Procedure(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

    std::string title_;
    TCustomForm* mainForm_ = nullptr;
    bool showMainForm_ = true;
    bool terminated_ = false;
    win::HWND handle_;
    TExceptionEvent onException_;
    TNotifyEvent onActivate_;
    TNotifyEvent onDeactivate_;
};

// The application object while one exists, else null.
extern TApplication* Application;

// The default handling of the exception being handled, also without an application object.
void HandleException(TObject* sender);

} // namespace vcl
