#include "platform/graphics/picture.h"

#include "platform/graphics/icon.h"
#include "platform/graphics/metafile.h"
#include "platform/rtl/exceptions.h"
#include "tests/platform/graphics/bitmap_file_builder.h"
#include "tests/platform/graphics/icon_file_builder.h"
#include "tests/platform/graphics/metafile_file_builder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>

namespace vcl {
namespace {

class PictureTest : public ::testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray Bitmap(int width, int height)
    {
        bmptest::BitmapFile file;
        file.width = width, file.height = height, file.bits = 24;
        file.pixels = QByteArray(int((width * 3 + 3) / 4 * 4 * height), '\x40');
        return file.Build();
    }

    QTemporaryDir dir_;
};

TEST_F(PictureTest, BuiltinFormatsAreRegisteredInOrder)
{
    QStringList seen;
    for (const TPictureFormat& format : PictureFormats()) {
        if (QStringList{"bmp", "ico", "emf", "wmf"}.contains(format.extension))
            seen << format.extension + QLatin1Char('=') + format.description;
    }
    EXPECT_EQ(seen, (QStringList{"bmp=Bitmaps", "ico=Icônes", "emf=Métafichiers évolués", "wmf=Métafichiers"}));
}

TEST_F(PictureTest, ChoosesTheKindByTheExtensionWithoutRegardToCase)
{
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&] { ++changes; };

    picture.LoadFromFile(Write(QStringLiteral("spectre.BMP"), Bitmap(3, 2)));
    ASSERT_NE(picture.Bitmap(), nullptr);
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Height(), 2);
    EXPECT_EQ(picture.Bitmap()->PixelFormat(), TPixelFormat::pf24bit);

    picture.LoadFromFile(Write(QStringLiteral("logo.Ico"), icontest::IconFile({{5, 4, 32, qRgb(1, 2, 3)}})));
    EXPECT_EQ(picture.Bitmap(), nullptr);
    EXPECT_NE(dynamic_cast<TIcon*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 5);

    picture.LoadFromFile(Write(QStringLiteral("plan.Emf"), metatest::EnhancedFile().Build()));
    ASSERT_NE(dynamic_cast<TMetafile*>(picture.Graphic()), nullptr);
    EXPECT_TRUE(static_cast<TMetafile*>(picture.Graphic())->Enhanced());

    picture.LoadFromFile(Write(QStringLiteral("plan.WMF"), metatest::PlaceableFile({0, 0, 1440, 1440}, 1440)));
    ASSERT_NE(dynamic_cast<TMetafile*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 96);
    EXPECT_EQ(changes, 4);
}

TEST_F(PictureTest, UnknownOrMissingExtensionIsRefusedBeforeOpening)
{
    const struct {
        QString name;
        QString message;
    } cases[] = {
        {QStringLiteral("notes.txt"), QStringLiteral("Extension de fichier image inconnue (.txt)")},
        {QStringLiteral("spectre"), QStringLiteral("Extension de fichier image inconnue (.)")},
    };
    for (const auto& c : cases) {
        TPicture picture;
        try {
            picture.LoadFromFile(dir_.filePath(c.name));  // never written: the extension decides first
            ADD_FAILURE() << "no error for " << c.name.toStdString();
        } catch (const rtl::EInvalidGraphic& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

TEST_F(PictureTest, FailedLoadKeepsTheOldPicture)
{
    TPicture picture;
    picture.LoadFromFile(Write(QStringLiteral("bon.bmp"), Bitmap(4, 4)));
    const TGraphic* old = picture.Graphic();
    int changes = 0;
    picture.OnChange = [&] { ++changes; };

    const QString broken[] = {Write(QStringLiteral("cassé.bmp"), Bitmap(4, 4).left(60)),
                              Write(QStringLiteral("cassé.ico"), QByteArray("xx")),
                              Write(QStringLiteral("cassé.wmf"), QByteArray())};
    for (const QString& path : broken)
        EXPECT_THROW(picture.LoadFromFile(path), rtl::EInvalidGraphic) << path.toStdString();
    EXPECT_THROW(picture.LoadFromFile(dir_.filePath(QStringLiteral("absent.bmp"))), rtl::EFOpenError);
    EXPECT_EQ(picture.Graphic(), old);
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(changes, 0);
}

TEST_F(PictureTest, MissingFileGivesTheOpenErrorText)
{
    const QString path = dir_.filePath(QStringLiteral("absent.Bmp"));
    try {
        TPicture().LoadFromFile(path);
        ADD_FAILURE() << "no error";
    } catch (const rtl::EFOpenError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2")
                                       .arg(path, QString::fromLocal8Bit(std::strerror(ENOENT))));
    }
}

}  // namespace
}  // namespace vcl
