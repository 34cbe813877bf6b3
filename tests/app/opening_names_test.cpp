// File names that Qt's file dialog could read otherwise than the user chose them, through the
// real "Ouvrir" dialog: each opens exactly its file, typed, clicked in the list, or filled in
// again by the next "Ouvrir".

#include "tests/support/main_window.h"
#include "tests/support/picture_files.h"

#include "app/opening.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvanel;
using orvtest::ModalScript;
using orvtest::Rgb;

namespace {

const auto grey = [](int, int) { return Rgb{90, 90, 90}; };

// The dialog as the user has it: its window active, so that its name field can have the focus.
QLineEdit& NameField(QDialog& dialog)
{
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog))
        throw std::logic_error("the dialog did not become active");
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit)
        throw std::logic_error("the dialog has no name field");
    return *edit;
}

// Keys as a user types them: QTest spells out only ASCII keys; others go as their text.
void TypeText(QWidget& widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(&widget, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, &widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, &widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// The name typed over what the field holds, then Enter.
ModalScript::Answer TypeName(const QString& name)
{
    return [name](QDialog& dialog) {
        QLineEdit& edit = NameField(dialog);
        edit.setFocus();
        edit.selectAll();
        TypeText(edit, name);
        QTest::keyClick(&edit, Qt::Key_Return);
    };
}

// Enter on what the dialog filled in.
ModalScript::Answer AcceptFilledIn()
{
    return [](QDialog& dialog) {
        QLineEdit& edit = NameField(dialog);
        EXPECT_FALSE(edit.text().isEmpty());
        edit.setFocus();
        QTest::keyClick(&edit, Qt::Key_Return);
    };
}

// A click on the file in the dialog's list, then "Open".
ModalScript::Answer ClickInList(const QString& name)
{
    return [name](QDialog& dialog) {
        NameField(dialog);
        auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(list, nullptr);
        QModelIndex item;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (int row = 0; list->model() && row < list->model()->rowCount(list->rootIndex()); ++row) {
                    const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
                    if (index.data().toString() == name)
                        item = index;
                }
                return item.isValid();
            }(),
            10000);
        list->scrollTo(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        buttons->button(QDialogButtonBox::Open)->click();
    };
}

void Open(TForm1& form, ModalScript::Answer answer)
{
    ModalScript script;
    script.Then(std::move(answer));
    orvtest::MouseClick(*form.comopen, {40, 15});
    const auto& shown = script.Shown();
    ASSERT_EQ(shown.size(), 1u) << (shown.empty() ? "no dialog" : "a box after the dialog: " + shown.back().text.toStdString());
}

struct NameCase {
    const char* name;
    // Files beside it that a misreading of the name would open.
    std::vector<const char*> decoys;
};

class ChosenName : public ::testing::TestWithParam<NameCase> {
protected:
    // The chosen file is 7 pixels wide, each decoy wider, so that the width tells which opened.
    QString WriteFiles()
    {
        int width = 8;
        for (const char* decoy : GetParam().decoys)
            folder_.Write(QString::fromUtf8(decoy), orvtest::Bitmap24File(width++, 3, grey));
        return folder_.Write(QString::fromUtf8(GetParam().name), orvtest::Bitmap24File(7, 3, grey));
    }
    void ExpectOpened(TForm1& form, const QString& path)
    {
        EXPECT_EQ(picfile, path);
        EXPECT_EQ(picwidth, 7);
        EXPECT_EQ(form.Label1->Caption(), QString::fromUtf8(GetParam().name));
        EXPECT_EQ(form.picgraf->Title().Text()[0], QStringLiteral("Spectre: ") + QString::fromUtf8(GetParam().name));
    }
    orvtest::Folder folder_;
};

TEST_P(ChosenName, OpensTypedAndThenFilledIn)
{
    TForm1& form = orvtest::StartMainWindow();
    const QString path = WriteFiles();
    Open(form, TypeName(path));
    ExpectOpened(form, path);
    picfile.clear();
    Open(form, AcceptFilledIn());
    ExpectOpened(form, path);
}

TEST_P(ChosenName, OpensClickedInTheListAndThenFilledIn)
{
    TForm1& form = orvtest::StartMainWindow();
    const QString path = WriteFiles();
    form.openpic->SetInitialDir(QFileInfo(path).absolutePath());
    Open(form, ClickInList(QString::fromUtf8(GetParam().name)));
    ExpectOpened(form, path);
    picfile.clear();
    Open(form, AcceptFilledIn());
    ExpectOpened(form, path);
}

// A name typed without its folder is found in the dialog's folder.
TEST_P(ChosenName, OpensTypedWithoutItsFolder)
{
    TForm1& form = orvtest::StartMainWindow();
    const QString path = WriteFiles();
    form.openpic->SetInitialDir(QFileInfo(path).absolutePath());
    Open(form, TypeName(QString::fromUtf8(GetParam().name)));
    ExpectOpened(form, path);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ChosenName,
    ::testing::Values(NameCase{"capture 12:30.bmp", {"30.bmp"}},
                      NameCase{"quote\"double.bmp", {"double.bmp", "quote"}},
                      NameCase{"\"entre guillemets\".bmp", {"entre guillemets", ".bmp"}},
                      NameCase{"a\" \"b.bmp", {"a", "b.bmp"}},
                      NameCase{"-tiret.bmp", {}},
                      NameCase{"avec espace.bmp", {"avec"}},
                      NameCase{"accentué été.bmp", {}}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return "name" + std::to_string(info.index); });

}  // namespace
