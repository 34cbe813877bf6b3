#pragma once
// The picture-open dialog.
//
// Contract kept for the system:
// - Execute shows the modal dialog, in InitialDir, or with the previous choice filled in; it
//   offers the registered picture formats: first "Tous (...)" with every pattern, selected, then
//   one entry per format in the registry's order; patterns match without regard to case.
// - It returns true when the user chose a file, FileName then holding its full path; a name
//   typed for a file that does not exist is accepted, and no extension is added to it. The name
//   is exactly the one chosen or typed, double quotes included (see SingleNameFileDialog).
//   Choosing a file makes its folder the process's current folder.
// - It returns false when the dialog was cancelled or closed.

#include "platform/window/controls.h"

#include <QStringList>
#include <memory>

class QTimer;

namespace vcl {

class SingleNameFileDialog;

class TOpenPictureDialog : public TComponent {
public:
    TOpenPictureDialog();
    ~TOpenPictureDialog() override;
    bool Execute();
    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& fileName) { fileName_ = fileName; }
    const QString& InitialDir() const { return initialDir_; }
    void SetInitialDir(const QString& folder) { initialDir_ = folder; }
    // The list of file types as the dialog shows it.
    static QStringList Filters();

private:
    void Build();

    // Made when the program first has nothing else to do, or at the first Execute if that
    // comes sooner, and kept, as the component is: building Qt's file dialog (its icons, its
    // settings) costs more than the rest of a small picture's opening.
    std::unique_ptr<SingleNameFileDialog> dialog_;
    std::unique_ptr<QTimer> idleBuild_;
    bool executed_ = false;
    QString fileName_;
    QString initialDir_;
};

}  // namespace vcl
