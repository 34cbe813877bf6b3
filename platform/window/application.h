#pragma once
// The application object: start-up, the main window, the message loop, message processing and
// the default error box.
//
// Contract kept for the system:
// - Dispatch runs an event handler and catches whatever it raises: the error box is shown
//   (caption: the application's title; text: the error's message, with a final "." when its
//   last character sorts after "."; error icon; OK), which cancels the mouse capture as every
//   modal box does. Nothing a handler raises ever crosses Qt's event loop.
// - CreateForm builds a form from its stored layout and runs its create handler; the first form
//   so created is the main window. Run shows it and handles events until it is closed. Closing
//   the main window while a handler lets messages run (ProcessMessages) lets that handler end
//   first; the loop ends after it has returned.
// - Initialize runs the automation layer's start-up hook (see platform/automation).

#include "platform/window/controls.h"
#include "platform/window/forms.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace vcl {

class TForm;

// Runs an event handler as the message loop does: what it raises is shown, not passed on.
void Dispatch(const std::function<void()>& handler);

class TApplication {
public:
    // The platform's libraries: a Qt application that is given the program's name and no other
    // argument, with every text of Qt's own in French. Called once, before the program's own
    // steps.
    static void StartLibrary(const char* programName);
    static void EndLibrary();

    void Initialize();
    const QString& Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // Builds a form of class T from the layout stored under T::ClassName(), bound through
    // T::Published(); stores it in form (already during its create handler) and keeps it; the
    // first one becomes the main window.
    template <class T>
    void CreateForm(T*& form);
    void Run();
    // Destroys the forms, the main window last; the program's exit step.
    void DestroyForms();

    void ProcessMessages();
    // A modal message box; flags as the platform's (MB_OK, MB_ICONERROR, ...).
    int MessageBox(const QString& text, const QString& caption, unsigned flags);
    void ShowException(const QString& message);

    QString ExeName() const;
    std::uintptr_t Handle() const;
    TForm* MainForm() const { return mainForm_; }

private:
    void AddForm(std::unique_ptr<TForm> form);

    QString title_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    bool initialized_ = false;
};

extern TApplication* Application;
// The start-up hook that Initialize runs: the automation layer puts its own here.
extern std::function<void()> InitProc;

template <class T>
void TApplication::CreateForm(T*& form)
{
    auto created = std::make_unique<T>();
    form = created.get();
    created->BuildFromLayout(T::ClassName(), T::Published());
    AddForm(std::move(created));
}

}  // namespace vcl
