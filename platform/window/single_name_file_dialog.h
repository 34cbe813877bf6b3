#pragma once
// Qt's file dialog, for choosing one file whose name may hold double quotes.
//
// Qt reads the name field as a list of quoted names as soon as it holds a '"': `quote"double.bmp`
// becomes `double.bmp`, and the list's selection follows that reading. This dialog hands back
// the one file that the user chose:
// - a name typed, or filled in by the program, is one name, quotes and all, in the dialog's
//   folder unless it is a full path; a folder's name opens that folder;
// - when Qt has written the names of several selected files into the field (its reading of a
//   quoted name selects more files), the file is the list's current one, the one the user
//   clicked or moved to.
// Names without a '"' go Qt's own way.

#include <QFileDialog>
#include <QString>

namespace vcl {

class SingleNameFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The file chosen, after the dialog was accepted.
    QString ChosenFile() const;

    void accept() override;

private:
    // The text that Qt writes into the name field for the files selected in its list, or the
    // empty text when fewer than two files are selected.
    QString ListOfSelectedFiles() const;

    QString chosen_;
};

}  // namespace vcl
