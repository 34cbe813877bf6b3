#include "platform/window/open_picture_dialog.h"

#include "platform/graphics/picture.h"
#include "platform/window/modal.h"
#include "platform/window/single_name_file_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

namespace vcl {
namespace {

// "*.jpg" as a pattern that also matches "*.JPG" and "*.Jpg": cameras write capitals.
QString AnyCasePattern(const QString& extension)
{
    QString pattern = QStringLiteral("*.");
    for (QChar c : extension) {
        // Letters become a set of both cases and other characters stay as they are: "jp2" gives
        // "*.[jJ][pP]2".
        if (c.isLetter())
            pattern += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            pattern += c;
    }
    return pattern;
}

// A filter entry: the label that the user sees, then (hidden from view) the patterns that do the
// matching.
QString Entry(const QString& label, const QStringList& extensions)
{
    QStringList shown, patterns;
    for (const QString& extension : extensions) {
        shown << QStringLiteral("*.") + extension;
        patterns << AnyCasePattern(extension);
    }
    // bmp and jpg under "Tous" give "Tous (*.bmp;*.jpg) (*.[bB][mM][pP] *.[jJ][pP][gG])".
    // HideNameFilterDetails takes off the last parenthesis, so the readable one stays on screen.
    return QStringLiteral("%1 (%2) (%3)").arg(label, shown.join(QLatin1Char(';')), patterns.join(QLatin1Char(' ')));
}

// Return that accepts a typed path leaves the completer's popup open, and the popup would take
// the next click anywhere in the window: it goes with the dialog.
class CompleterPopupsClosing {
public:
    explicit CompleterPopupsClosing(QDialog& dialog) : dialog_(dialog) {}
    ~CompleterPopupsClosing()
    {
        for (QCompleter* completer : dialog_.findChildren<QCompleter*>())
            completer->popup()->hide();
    }
    CompleterPopupsClosing(const CompleterPopupsClosing&) = delete;
    CompleterPopupsClosing& operator=(const CompleterPopupsClosing&) = delete;

private:
    QDialog& dialog_;
};

}  // namespace

QStringList TOpenPictureDialog::Filters()
{
    QStringList all;
    for (const TPictureFormat& format : PictureFormats())
        all << format.extension;
    QStringList filters{Entry(QStringLiteral("Tous"), all)};
    for (const TPictureFormat& format : PictureFormats())
        filters << Entry(format.description, {format.extension});
    return filters;
}

TOpenPictureDialog::TOpenPictureDialog()
{
    // A zero timer fires once the events waiting have been handled: the window is up by then.
    if (QCoreApplication::instance()) {
        idleBuild_ = std::make_unique<QTimer>();
        idleBuild_->setSingleShot(true);
        QObject::connect(idleBuild_.get(), &QTimer::timeout, [this] { Build(); });
        idleBuild_->start(0);
    }
}

TOpenPictureDialog::~TOpenPictureDialog() = default;

void TOpenPictureDialog::Build()
{
    if (dialog_)
        return;
    dialog_ = std::make_unique<SingleNameFileDialog>();
    dialog_->setOption(QFileDialog::DontUseNativeDialog);
    dialog_->setOption(QFileDialog::HideNameFilterDetails);
    dialog_->setAcceptMode(QFileDialog::AcceptOpen);
    dialog_->setFileMode(QFileDialog::AnyFile);
    dialog_->setWindowTitle(QStringLiteral("Ouvrir"));
    dialog_->setNameFilters(Filters());
}

bool TOpenPictureDialog::Execute()
{
    Build();
    SingleNameFileDialog& dialog = *dialog_;
    dialog.selectNameFilter(Filters().front());
    const CompleterPopupsClosing closing(dialog);
    if (!fileName_.isEmpty() && QFileInfo(fileName_).isAbsolute()) {
        dialog.setDirectory(QFileInfo(fileName_).absolutePath());
        dialog.selectFile(fileName_);
    } else {
        // The first time, the folder current now, not the one current when the dialog was built.
        if (!initialDir_.isEmpty())
            dialog.setDirectory(initialDir_);
        else if (!executed_)
            dialog.setDirectory(QDir::currentPath());
        if (!fileName_.isEmpty())
            dialog.selectFile(fileName_);
    }

    executed_ = true;
    if (ExecModal(dialog) != QDialog::Accepted || dialog.ChosenFile().isEmpty())
        return false;
    fileName_ = QDir::cleanPath(dialog.ChosenFile());
    QDir::setCurrent(QFileInfo(fileName_).absolutePath());
    return true;
}

}  // namespace vcl
