// Opening a picture through the real "Ouvrir" button and its dialog: what each outcome leaves.

#include "tests/support/main_window.h"
#include "tests/support/picture_files.h"

#include "app/opening.h"
#include "platform/jpeg/jpeg_image.h"
#include "spectrum/profile.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <jerror.h>

using namespace orvanel;
using orvtest::ModalScript;
using orvtest::Rgb;

namespace {

const auto grey100 = [](int, int) { return Rgb{100, 100, 100}; };
// Grey 100 over 5 rows: 100 × 65793 × 5 / 5000 = 6579.3, which gives 6579.
constexpr float kGrey100Entry = 6579;

bool ProfileIsZero() { return std::all_of(std::begin(tab), std::end(tab), [](float v) { return v == 0; }); }

// Clicks "Ouvrir" and answers the dialog with the path, then each further box with OK.
std::vector<orvtest::ShownDialog> Open(TForm1& form, const QString& path, int boxes = 0)
{
    ModalScript script;
    script.Then(ModalScript::ChooseFile(path));
    for (int i = 0; i < boxes; ++i)
        script.Then(ModalScript::PressOk());
    orvtest::MouseClick(*form.comopen, {40, 15});
    return script.Shown();
}

// A first opening that completes, so that a failing one has something to leave in place.
void OpenFirstPicture(TForm1& form, const orvtest::Folder& folder)
{
    Open(form, folder.Write(QStringLiteral("first.bmp"), orvtest::Bitmap24File(10, 5, grey100)));
    ASSERT_EQ(picwidth, 10);
    ASSERT_EQ(form.Series1->Count(), 3000);
    ASSERT_EQ(form.Series1->YValue(0), kGrey100Entry);  // column 1
}

TEST(Opening, BitmapCompletesWithTheGreyCopyBinnedAndPlotted)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::Folder folder;
    const auto colour = [](int column, int) { return Rgb{31, 21, std::uint8_t(10 + column)}; };
    const QString path = folder.Write(QStringLiteral("Raies.BMP"), orvtest::Bitmap24File(4, 3, colour));
    EXPECT_TRUE(Open(form, path).size() == 1);

    EXPECT_EQ(picfile, path);
    EXPECT_EQ(picwidth, 4);
    EXPECT_EQ(picheight, 3);
    EXPECT_EQ(form.Label1->Caption(), "Raies.BMP");
    EXPECT_EQ(form.picgraf->Title().Text().Count(), 1);
    EXPECT_EQ(form.picgraf->Title().Text()[0], "Spectre: Raies.BMP");
    ASSERT_NE(form.picorig->Picture().Bitmap(), nullptr);
    vcl::TBitmap* working = form.pic->Picture().Bitmap();
    ASSERT_NE(working, nullptr);
    EXPECT_EQ(working->PixelFormat(), vcl::TPixelFormat::pf24bit);
    // Blue 10, green 21, red 31 make 62, and 62 / 3 rounded down is 20.
    EXPECT_EQ(working->Canvas().Pixels(0, 0), 20 * 65793);
    EXPECT_EQ(working->Canvas().Pixels(3, 2), 21 * 65793);  // 65 / 3
    EXPECT_EQ(tab[0], std::rint(20 * 65793 * 3 / 3000.0L));
    EXPECT_EQ(tab[4], 0.0f);
    EXPECT_EQ(form.Series1->Count(), 3000);
    EXPECT_EQ(form.Series1->XValue(0), 1.0);
    EXPECT_EQ(form.Series1->XValue(2999), 3000.0);
    // The dialog left the picture's folder as the current folder.
    EXPECT_EQ(QDir::currentPath(), QDir(folder.Path(QString())).canonicalPath());
}

class JpegNames : public ::testing::TestWithParam<const char*> {};

TEST_P(JpegNames, CompleteByTheJpegWay)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::Folder folder;
    Open(form, folder.Write(QString::fromLatin1(GetParam()), orvtest::JpegFile(10, 5, grey100)));
    EXPECT_NE(dynamic_cast<jpeg::TJPEGImage*>(form.picorig->Picture().Graphic()), nullptr);
    ASSERT_NE(form.pic->Picture().Bitmap(), nullptr);
    EXPECT_NEAR(tab[3], kGrey100Entry, 100);
}

INSTANTIATE_TEST_SUITE_P(Opening, JpegNames, ::testing::Values("spectre.jpg", "SPECTRE.JPG", "a.b.jpg"));

class JpegNamedOtherwise : public ::testing::TestWithParam<const char*> {};

TEST_P(JpegNamedOtherwise, StopsAtTheBitmapWayWithTheStripHoldingNoBitmap)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::Folder folder;
    OpenFirstPicture(form, folder);
    const auto shown = Open(form, folder.Write(QString::fromLatin1(GetParam()), orvtest::JpegFile(12, 6, grey100)), 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, "Image bitmap incorrecte.");
    EXPECT_TRUE(ProfileIsZero());
    EXPECT_EQ(form.Series1->YValue(0), kGrey100Entry);  // the previous curve
    EXPECT_EQ(picwidth, 12);
    EXPECT_EQ(picheight, 6);
    EXPECT_EQ(form.Label1->Caption(), QString::fromLatin1(GetParam()));
    EXPECT_NE(dynamic_cast<jpeg::TJPEGImage*>(form.pic->Picture().Graphic()), nullptr);

    // Every pixel read on the strip fails now, until an opening puts a bitmap there.
    EXPECT_THROW(form.pic->Canvas(), rtl::EInvalidOperation);
    Open(form, folder.Write(QStringLiteral("again.bmp"), orvtest::Bitmap24File(10, 5, grey100)));
    EXPECT_EQ(form.pic->Canvas().Pixels(0, 0), 100 * 65793);
}

// A band without rows reads no pixel: after a failed opening it still completes, its columns 0.
TEST(Opening, AfterAFailedOpeningABandWithoutRowsIsBinnedToZero)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::Folder folder;
    OpenFirstPicture(form, folder);
    Open(form, folder.Write(QStringLiteral("spectre.Jpg"), orvtest::JpegFile(12, 6, grey100)), 1);
    ASSERT_EQ(form.Series1->YValue(0), kGrey100Entry);
    form.binning->SetChecked(false);
    tab[2] = 5;

    ModalScript script;
    // The pointer's moves, to the press and on, read the pixel under it, and fail.
    script.Then(ModalScript::PressOk()).Then(ModalScript::PressOk());
    orvtest::MouseDrag(*form.pic, {1, 4}, {4, 2});  // columns 1 to 3, the end row above the start
    ASSERT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(tab[2], 0.0f);
    EXPECT_EQ(form.Series1->Count(), 3000);
    EXPECT_EQ(form.Series1->YValue(0), 0.0);  // plotted anew
}

INSTANTIATE_TEST_SUITE_P(Opening, JpegNamedOtherwise, ::testing::Values("spectre.Jpg", "spectre.jpeg", "spectre.JPEG"));

TEST(Opening, CancelledDialogChangesNothing)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::Folder folder;
    OpenFirstPicture(form, folder);
    const QString before = picfile;
    {
        ModalScript script;
        script.Then(ModalScript::Cancel());
        orvtest::MouseClick(*form.comopen, {40, 15});
    }
    EXPECT_EQ(picfile, before);
    EXPECT_EQ(tab[0], kGrey100Entry);
    EXPECT_EQ(picwidth, 10);
    EXPECT_EQ(form.Label1->Caption(), "first.bmp");
}

TEST(Opening, WithoutAnInitialFolderTheFirstDialogShowsTheFolderCurrentAtTheClick)
{
    TForm1& form = orvtest::StartMainWindow();
    form.openpic->SetInitialDir(QString());
    // The dialog is made while the window idles, in the folder current then.
    const auto dialogMade = [] {
        const QWidgetList widgets = QApplication::topLevelWidgets();
        return std::any_of(widgets.begin(), widgets.end(), [](QWidget* w) { return qobject_cast<QFileDialog*>(w); });
    };
    for (int pass = 0; pass < 500 && !dialogMade(); ++pass)
        QTest::qWait(10);
    ASSERT_TRUE(dialogMade());
    orvtest::Folder folder;
    const QString path = folder.Write(QStringLiteral("spectre.bmp"), orvtest::Bitmap24File(4, 3, grey100));
    ASSERT_TRUE(QDir::setCurrent(folder.Path(QString())));
    QString shown;
    {
        ModalScript script;
        script.Then([&](QDialog& dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(&dialog))
                shown = files->directory().canonicalPath();
            dialog.reject();
        });
        orvtest::MouseClick(*form.comopen, {40, 15});
    }
    EXPECT_EQ(shown, QDir(folder.Path(QString())).canonicalPath());
    EXPECT_EQ(Open(form, path).size(), 1u);
    EXPECT_EQ(picwidth, 4);
}

struct FailingFile {
    const char* name;
    QByteArray bytes;
    QString message;
};

FailingFile FailingFileCase(int index)
{
    const QByteArray bitmap = orvtest::Bitmap24File(3, 3, grey100);
    switch (index) {
    case 0: return {"bitmap.jpg", bitmap, QStringLiteral("Erreur JPEG #%1.").arg(JERR_NO_SOI)};
    case 1: return {"photo.bmp", orvtest::JpegFile(4, 4, grey100), QStringLiteral("Image bitmap incorrecte.")};
    case 2: return {"short.bmp", QByteArray("BM\x10\0", 4), QStringLiteral("Erreur de lecture du flux.")};
    case 3: return {"notes.txt", bitmap, QStringLiteral("Extension de fichier image inconnue (.txt)")};
    default: return {"dossier.d/sans_extension", bitmap, QStringLiteral("Extension de fichier image inconnue (.)")};
    }
}

class FirstLoadFails : public ::testing::TestWithParam<int> {};

TEST_P(FirstLoadFails, LeavesAllButTheProfileAndThePath)
{
    const FailingFile file = FailingFileCase(GetParam());
    SCOPED_TRACE(file.name);
    TForm1& form = orvtest::StartMainWindow();
    orvtest::Folder folder;
    OpenFirstPicture(form, folder);
    QDir(folder.Path(QString())).mkdir(QStringLiteral("dossier.d"));
    const QString path = folder.Write(QString::fromLatin1(file.name), file.bytes);
    const auto shown = Open(form, path, 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, file.message);
    EXPECT_TRUE(ProfileIsZero());
    EXPECT_EQ(picfile, path);
    EXPECT_EQ(picwidth, 10);
    EXPECT_EQ(form.Label1->Caption(), "first.bmp");
    EXPECT_EQ(form.Series1->YValue(0), kGrey100Entry);
    ASSERT_NE(form.pic->Picture().Bitmap(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Opening, FirstLoadFails, ::testing::Range(0, 5));

TEST(Opening, MissingFileGivesThePlatformsOpenError)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::Folder folder;
    const QString path = folder.Path(QStringLiteral("absent.bmp"));
    const auto shown = Open(form, path, 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("Impossible d'ouvrir le fichier \"%1\". ").arg(path)));
    EXPECT_EQ(picwidth, 0);
}

TEST(Opening, JpegWhoseDataTheDecoderRefusesLeavesTheStripAsItWas)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::Folder folder;
    OpenFirstPicture(form, folder);
    const vcl::TBitmap* before = form.pic->Picture().Bitmap();
    const auto shown = Open(form, folder.Write(QStringLiteral("broken.jpg"),
                                               orvtest::JpegWithMissingTable(orvtest::JpegFile(8, 8, grey100))), 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].text.startsWith("Erreur JPEG #"));
    EXPECT_EQ(picwidth, 8);
    EXPECT_EQ(form.Label1->Caption(), "broken.jpg");
    EXPECT_EQ(form.pic->Picture().Bitmap(), before);
    EXPECT_TRUE(ProfileIsZero());
}

TEST(Opening, EmptyBitmapFileCompletesWithAnEmptyPicture)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::Folder folder;
    EXPECT_EQ(Open(form, folder.Write(QStringLiteral("vide.bmp"), QByteArray())).size(), 1u);
    EXPECT_EQ(picwidth, 0);
    EXPECT_EQ(picheight, 0);
    // The band is binned instead of the whole picture: the 0 x 0 rectangle has no columns.
    EXPECT_TRUE(ProfileIsZero());
    EXPECT_EQ(form.Series1->Count(), 3000);
}

TEST(Opening, WidePictureKeepsItsFullSize)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::Folder folder;
    Open(form, folder.Write(QStringLiteral("large.bmp"), orvtest::Bitmap24File(3200, 40, grey100)));
    EXPECT_EQ(picwidth, 3200);
    EXPECT_EQ(picheight, 40);
    EXPECT_EQ(tab[3000], std::rint(100 * 65793 * 40 / 40000.0L));
}

TEST(Opening, TheSameFileTwiceLeavesTheSameState)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::Folder folder;
    const QString path = folder.Write(QStringLiteral("deux.bmp"), orvtest::Bitmap24File(10, 5, grey100));
    Open(form, path);
    const std::vector<float> first(std::begin(tab), std::end(tab));
    Open(form, path);
    EXPECT_EQ(std::vector<float>(std::begin(tab), std::end(tab)), first);
    EXPECT_EQ(picfile, path);
    EXPECT_EQ(picwidth, 10);
    EXPECT_EQ(form.Label1->Caption(), "deux.bmp");
    EXPECT_EQ(form.picgraf->Title().Text().Count(), 1);
}

TEST(Opening, WithTheBoxUncheckedOnlyTheBandIsBinnedAndTheRestIsCleared)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::Folder folder;
    OpenFirstPicture(form, folder);
    form.binning->SetChecked(false);
    orvtest::MouseDrag(*form.pic, {2, 1}, {5, 3});  // columns 2 to 4, rows 1 and 2
    Open(form, folder.Write(QStringLiteral("second.bmp"), orvtest::Bitmap24File(10, 5, grey100)));
    EXPECT_EQ(tab[1], 0.0f);
    EXPECT_EQ(tab[2], kGrey100Entry);
    EXPECT_EQ(tab[4], kGrey100Entry);
    EXPECT_EQ(tab[5], 0.0f);
}

TEST(Opening, ClosingTheWindowDuringTheConversionLetsTheOpeningFinish)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::Folder folder;
    // Coloured, so that a strip left with the source instead of its grey copy shows.
    const auto colour = [](int, int) { return Rgb{90, 100, 110}; };
    const QString path = folder.Write(QStringLiteral("long.bmp"), orvtest::Bitmap24File(50, 400, colour));
    ModalScript script;
    script.Then([&](QDialog& dialog) {
        // Runs at the conversion's first message pass.
        QTimer::singleShot(0, [&] { form.Close(); });
        ModalScript::ChooseFile(path)(dialog);
    });
    orvtest::MouseClick(*form.comopen, {40, 15});
    EXPECT_FALSE(form.Widget()->isVisible());
    EXPECT_EQ(form.pic->Picture().Bitmap()->Canvas().Pixels(0, 399), 100 * 65793);
    EXPECT_EQ(tab[0], kGrey100Entry);
    EXPECT_EQ(form.Series1->Count(), 3000);
}

TEST(Opening, AnotherOpeningDuringTheConversionIsLetGo)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::Folder folder;
    const QString path = folder.Write(QStringLiteral("long.bmp"), orvtest::Bitmap24File(50, 400, grey100));
    ModalScript script;  // one dialog only: a second one would fail the test
    script.Then([&](QDialog& dialog) {
        QTimer::singleShot(0, [&] { orvtest::MouseClick(*form.comopen, {40, 15}); });
        ModalScript::ChooseFile(path)(dialog);
    });
    orvtest::MouseClick(*form.comopen, {40, 15});
    EXPECT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(tab[0], kGrey100Entry);
}

}  // namespace
