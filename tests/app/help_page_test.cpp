// The "?" button and the logo, clicked in the real window: what reaches the desktop's opener.

#include "tests/support/main_window.h"
#include "tests/support/picture_files.h"

#include "platform/shell/shell_execute.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvanel;
using orvtest::ModalScript;

namespace {

// Holds one request to the opener. The verb and file are copied into strings, so they can be
// checked after the caller's pointers are gone.
struct ShellCall {
    std::uintptr_t owner;
    std::string verb, file;
    int show;
};

// Replaces the desktop's opener for as long as the object lives, so a click records its request
// and launches nothing. The hook captures this object's address: the object must stay where it was
// built, and the destructor removes the hook before the address goes stale.
class RecordedShell {
public:
    RecordedShell()
    {
        shell::SetShellExecuteForTesting([this](shell::WindowHandle owner, const char* verb, const char* file,
                                                const char*, const char*, int show) -> std::uintptr_t {
            // A null verb or file is recorded as empty text, since a std::string cannot be built
            // from a null pointer.
            calls.push_back({owner, verb ? verb : "", file ? file : "", show});
            return 2;  // as if nothing could open it: the program shows nothing either way
        });
    }
    ~RecordedShell() { shell::SetShellExecuteForTesting(nullptr); }
    std::vector<ShellCall> calls;
};

TEST(HelpButton, OpensTheHelpPageOfTheCurrentFolderMaximised)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::Folder start;
    // The folder changes after the window is built, so the path expected below requires the
    // current folder as it is at the click.
    QDir::setCurrent(start.Path(QString()));
    RecordedShell shell;
    orvtest::MouseClick(*form.BitBtn1, {15, 15});
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].verb, "open");
    EXPECT_EQ(shell.calls[0].file, (QDir::currentPath() + "/orvanel.htm").toStdString());
    EXPECT_EQ(shell.calls[0].show, shell::SW_SHOWMAXIMIZED);
    EXPECT_EQ(shell.calls[0].owner, form.Handle());
}

// No folder is set after the opening, so the help page's new place can come only from the opening
// itself.
TEST(HelpButton, AfterAnOpeningFromAnotherFolderLooksThere)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::Folder start, pictures;
    QDir::setCurrent(start.Path(QString()));
    const QString path = pictures.Write(QStringLiteral("spectre.bmp"), orvtest::Bitmap24File(2, 2, [](int, int) {
                                            return orvtest::Rgb{1, 2, 3};
                                        }));
    {
        orvtest::ModalScript script;
        script.Then(orvtest::ModalScript::ChooseFile(path));
        orvtest::MouseClick(*form.comopen, {40, 15});
    }
    // Installed after the opening, so the single call counted below belongs to the help click.
    RecordedShell shell;
    orvtest::MouseClick(*form.BitBtn1, {15, 15});
    ASSERT_EQ(shell.calls.size(), 1u);
    // The canonical path is compared because a temporary folder may be reached through a symbolic
    // link, which the current folder's path has resolved.
    EXPECT_EQ(shell.calls[0].file, (QDir(pictures.Path(QString())).canonicalPath() + "/orvanel.htm").toStdString());
}

TEST(HelpButton, LiesAboveALongFileNameAndKeepsItsClicks)
{
    TForm1& form = orvtest::StartMainWindow();
    form.Label1->SetCaption(QStringLiteral("spectre_lampe_mercure_reseau_600_traits_pose_longue.bmp"));
    ASSERT_GT(form.Label1->Left() + form.Label1->Width(), form.BitBtn1->Left() + form.BitBtn1->Width());
    RecordedShell shell;
    for (QPoint onButton : {QPoint(3, 15), QPoint(15, 15), QPoint(27, 5)})
        orvtest::MouseClick(*form.BitBtn1, onButton);
    EXPECT_EQ(shell.calls.size(), 3u);
    // The label passes under the button, also where the window is drawn.
    EXPECT_EQ(form.Widget()->childAt(form.BitBtn1->Left() + 3, form.BitBtn1->Top() + 15), form.BitBtn1->Widget());
}

TEST(HelpButton, TakesTheFirstClickAfterAPathTypedInThePictureDialog)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::Folder pictures;
    const QString path = pictures.Write(QStringLiteral("raies.bmp"), orvtest::Bitmap24File(2, 2, [](int, int) {
                                            return orvtest::Rgb{1, 2, 3};
                                        }));
    {
        orvtest::ModalScript script;
        script.Then([&](QDialog& dialog) {
            // Typing a path opens the completer's popup, and the dialog is accepted under it. The
            // folder's names come from a model filled in the background: the popup is opened
            // here directly, as it stands once they have come.
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            ASSERT_NE(edit->completer(), nullptr);
            edit->completer()->popup()->show();
            ASSERT_NE(QApplication::activePopupWidget(), nullptr);
            ModalScript::ChooseFile(path)(dialog);
        });
        orvtest::MouseClick(*form.comopen, {40, 15});
        ASSERT_EQ(script.Shown().size(), 1u);
    }
    EXPECT_EQ(form.Label1->Caption(), "raies.bmp");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    RecordedShell shell;
    orvtest::MouseClick(*form.BitBtn1, {15, 15});
    EXPECT_EQ(shell.calls.size(), 1u);
}

TEST(Logo, OpensTheMakersWebPage)
{
    TForm1& form = orvtest::StartMainWindow();
    RecordedShell shell;
    orvtest::MouseClick(*form.Image1, {20, 20});
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].verb, "open");
    EXPECT_EQ(shell.calls[0].file, "http://www.example.org/orvanel");
    EXPECT_EQ(shell.calls[0].show, shell::SW_SHOW);
    // A press on the logo released elsewhere is no click.
    orvtest::MousePress(*form.Image1, {20, 20}, Qt::LeftButton);
    // The release lies 100 pixels left of the image, so the count must stay at the one call of the
    // first click.
    orvtest::MouseRelease(*form.Image1, {-100, 20}, Qt::LeftButton);
    EXPECT_EQ(shell.calls.size(), 1u);
}

}  // namespace
