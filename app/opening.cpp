#include "app/opening.h"

#include "app/form1.h"
#include "platform/jpeg/jpeg_image.h"
#include "platform/rtl/filenames.h"

namespace orvanel {

QString picfile;
std::int32_t picwidth;
std::int32_t picheight;
QString progdir;

namespace {

// Whether a grey conversion is running. Its message passes let every handler run, another
// opening's too; that one would replace the picture under conversion, so an "Ouvrir" click that
// comes meanwhile is let go, as if its dialog had been cancelled.
bool converting = false;

class ConversionRunning {
public:
    ConversionRunning() { converting = true; }
    ~ConversionRunning() { converting = false; }
    ConversionRunning(const ConversionRunning&) = delete;
    ConversionRunning& operator=(const ConversionRunning&) = delete;
};

}  // namespace

void TForm1::comopenClick(TObject*)
{
    if (converting)
        return;
    if (!openpic->Execute())
        return;
    vidtab();
    picfile = openpic->FileName();
    picorig->Picture().LoadFromFile(picfile);
    picwidth = picorig->Picture().Width();
    picheight = picorig->Picture().Height();

    const QString extension = rtl::ExtractFileExt(picfile);
    const QString name = rtl::ExtractFileName(picfile);
    Label1->SetCaption(name);
    picgraf->Title().Text().Clear();
    picgraf->Title().Text().Add(QStringLiteral("Spectre: ") + name);

    // Exactly these two spellings go the JPEG way; every other one is read as a bitmap file.
    if (extension == QLatin1String(".jpg") || extension == QLatin1String(".JPG")) {
        convertjpg();
    } else {
        pic->Picture().LoadFromFile(picfile);
        vcl::TBitmap bitmap;
        bitmap.LoadFromFile(picfile);
        pic->Picture().SetBitmap(bitmap);
    }

    {
        const ConversionRunning running;
        vcl::TBitmap* working = pic->Picture().Bitmap();
        if (!working)
            throw rtl::EInvalidOperation(QStringLiteral("Une image ne peut être modifiée que si elle contient un bitmap"));
        const std::unique_ptr<vcl::TBitmap> grey = BmpEffetGris(*working);
        pic->Picture().SetBitmap(*grey);
    }
    prescan();
}

void TForm1::convertjpg()
{
    jpeg::TJPEGImage image;
    image.LoadFromFile(picfile);
    vcl::TBitmap bitmap;
    bitmap.Assign(image);
    pic->Picture().SetBitmap(bitmap);
}

}  // namespace orvanel
