// The JPEG format among TPicture's file formats.
#include "platform/graphics/picture.h"
#include "platform/jpeg/jpeg_encoder.h"
#include "platform/jpeg/jpeg_format.h"
#include "platform/jpeg/jpeg_image.h"
#include "tests/platform/jpeg/jpeg_fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace jpeg {
namespace {

TEST(JpegFormat, RegistersJpgAndJpeg)
{
    // Start-up has registered the formats too, as the next test expects, so this call may be a
    // repeated one.
    RegisterJpegFormat();
    for (const QString& extension : {QStringLiteral("jpg"), QStringLiteral("jpeg")}) {
        SCOPED_TRACE(extension.toStdString());
        const auto& formats = vcl::PictureFormats();
        const auto format = std::find_if(formats.begin(), formats.end(),
                                         [&](const vcl::TPictureFormat& f) { return f.extension == extension; });
        // Stops here when nothing is found, since the lines below dereference the iterator.
        ASSERT_NE(format, formats.end());
        EXPECT_EQ(format->description, QStringLiteral("Fichier image JPEG"));
        EXPECT_NE(dynamic_cast<TJPEGImage*>(format->create().get()), nullptr);
    }
}

// Makes no registration call of its own. The position matters here, not just the presence: jpg
// comes first and jpeg second.
TEST(JpegFormat, AreTheFirstFormatsAfterStartUp)
{
    const auto& formats = vcl::PictureFormats();
    ASSERT_GE(formats.size(), 2u);
    EXPECT_EQ(formats[0].extension, QStringLiteral("jpg"));
    EXPECT_EQ(formats[1].extension, QStringLiteral("jpeg"));
}

TEST(JpegFormat, PictureLoadsAJpegFileByItsExtensionInAnyCase)
{
    RegisterJpegFormat();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray file = EncodeJpeg(testing::GradientBgr(24, 10), 24, 10, JpegPixels::BGR);
    // Neither name has a lower-case extension, while the formats are registered in lower case.
    for (const char* name : {"x.JPEG", "photo.Jpg"}) {
        SCOPED_TRACE(name);
        QFile out(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file);
        // Closing flushes the bytes to disk; LoadFromFile opens the file by name and could
        // otherwise find it incomplete.
        out.close();

        vcl::TPicture picture;
        picture.LoadFromFile(out.fileName());

        const auto* jpeg = dynamic_cast<const TJPEGImage*>(picture.Graphic());
        ASSERT_NE(jpeg, nullptr);
        // The picture keeps the file byte for byte, not a re-encoded copy.
        EXPECT_EQ(jpeg->Bytes(), file);
        EXPECT_EQ(picture.Width(), 24);
        EXPECT_EQ(picture.Height(), 10);
        // The graphic is a JPEG image, so there is no bitmap to hand out.
        EXPECT_EQ(picture.Bitmap(), nullptr);
    }
}

}  // namespace
}  // namespace jpeg
