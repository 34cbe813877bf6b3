#include "platform/window/single_name_file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>

namespace vcl {
namespace {

QLineEdit* NameField(const QFileDialog& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

QListView* FileList(const QFileDialog& dialog) { return dialog.findChild<QListView*>(QStringLiteral("listView")); }

}  // namespace

QString SingleNameFileDialog::ChosenFile() const { return chosen_.isEmpty() ? selectedFiles().value(0) : chosen_; }

QString SingleNameFileDialog::ListOfSelectedFiles() const
{
    QListView* list = FileList(*this);
    if (!list || !list->selectionModel())
        return QString();
    QStringList names;
    for (const QModelIndex& index : list->selectionModel()->selectedRows()) {
        if (!QFileInfo(index.data(QFileSystemModel::FilePathRole).toString()).isDir())
            names << QLatin1Char('"') + index.data().toString() + QLatin1Char('"');
    }
    return names.size() > 1 ? names.join(QLatin1Char(' ')) : QString();
}

void SingleNameFileDialog::accept()
{
    chosen_.clear();
    QLineEdit* field = NameField(*this);
    const QString text = field ? field->text() : QString();
    if (!text.contains(QLatin1Char('"'))) {
        QFileDialog::accept();
        return;
    }
    QString path;
    if (text == ListOfSelectedFiles())
        path = FileList(*this)->currentIndex().data(QFileSystemModel::FilePathRole).toString();
    if (path.isEmpty())
        path = QDir(directory().absolutePath()).absoluteFilePath(text);
    if (QFileInfo(path).isDir()) {
        setDirectory(path);
        field->clear();
        return;
    }
    chosen_ = path;
    // Qt's accept would read the field as a list again: the choice is made.
    QDialog::accept();
}

}  // namespace vcl
