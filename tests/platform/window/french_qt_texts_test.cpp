// The texts that Qt supplies to the dialogs and boxes are French whatever the user's locale;
// numbers still follow the locale.

#include "platform/window/modal.h"
#include "platform/window/open_picture_dialog.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QStringList>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::IsSupersetOf;

struct Seen {
    QStringList labels;
    QStringList buttons;
};

// Opens a dialog through run, reads what it shows, and closes it.
Seen TextsOf(const std::function<void()>& run)
{
    Seen seen;
    const vcl::ModalAnswerer previous = vcl::SetModalAnswerer([&](QDialog& dialog) {
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (label->isVisible())
                seen.labels << label->text();
        for (const QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
            for (const QAbstractButton* button : box->buttons())
                if (button->isVisible())
                    seen.buttons << button->text();
        dialog.reject();
    });
    run();
    vcl::SetModalAnswerer(previous);
    return seen;
}

std::vector<std::string> Texts(const QStringList& list)
{
    std::vector<std::string> texts;
    for (const QString& text : list)
        texts.push_back(text.toStdString());
    return texts;
}

TEST(FrenchQtTexts, ThePictureDialogsLabelsAndButtons)
{
    vcl::TOpenPictureDialog dialog;
    const Seen seen = TextsOf([&] { dialog.Execute(); });
    EXPECT_THAT(Texts(seen.labels), IsSupersetOf({"Voir dans :", "&Nom de fichier :", "Fichiers de type :"}));
    EXPECT_THAT(Texts(seen.buttons), IsSupersetOf({"&Ouvrir", "Annuler"}));
}

TEST(FrenchQtTexts, NumbersStillFollowTheLocale)
{
    EXPECT_EQ(QLocale().decimalPoint(), QLocale::system().decimalPoint());
}

}  // namespace
