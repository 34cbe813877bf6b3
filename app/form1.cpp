#include "app/form1.h"

#include "app/opening.h"
#include "platform/rtl/filenames.h"
#include "platform/window/application.h"
#include "spectrum/band_selection.h"
#include "spectrum/calibration.h"

namespace orvanel {

// Null until CreateForm is given it at startup; BitBtn1Click takes the window handle through this
// pointer, not through its own object.
TForm1* Form1 = nullptr;

vcl::PublishedTable TForm1::Published()
{
    return vcl::Published<TForm1>()
        .Field("comopen", &TForm1::comopen)
        .Field("openpic", &TForm1::openpic)
        .Field("binning", &TForm1::binning)
        .Field("ScrollBox1", &TForm1::ScrollBox1)
        .Field("pic", &TForm1::pic)
        .Field("picgraf", &TForm1::picgraf)
        .Field("Series1", &TForm1::Series1)
        .Field("select", &TForm1::select)
        .Field("Image1", &TForm1::Image1)
        .Field("Label1", &TForm1::Label1)
        .Field("etiklamb", &TForm1::etiklamb)
        .Field("lig", &TForm1::lig)
        .Field("picorig", &TForm1::picorig)
        .Field("BitBtn1", &TForm1::BitBtn1)
        .Field("Button1", &TForm1::Button1)
        .Field("etiknoire", &TForm1::etiknoire)
        .Field("etiknoirefix", &TForm1::etiknoirefix)
        .Field("Label2", &TForm1::Label2)
        .Field("Label3", &TForm1::Label3)
        .Field("Label4", &TForm1::Label4)
        .Field("Label5", &TForm1::Label5)
        .Field("comxl", &TForm1::comxl)
        .Method("FormCreate", &TForm1::FormCreate)
        .Method("comopenClick", &TForm1::comopenClick)
        .Method("onpicdown", &TForm1::onpicdown)
        .Method("picMouseMove", &TForm1::picMouseMove)
        .Method("onpicup", &TForm1::onpicup)
        .Method("ongrafdown", &TForm1::ongrafdown)
        .Method("onpicgrafmove", &TForm1::onpicgrafmove)
        .Method("comxlClick", &TForm1::comxlClick)
        .Method("Button1Click", &TForm1::Button1Click)
        .Method("Image1Click", &TForm1::Image1Click)
        .Method("BitBtn1Click", &TForm1::BitBtn1Click);
}

void TForm1::FormCreate(TObject*)
{
    // Taken from the executable's path, while the help page is looked up in the current directory;
    // the two can differ.
    progdir = rtl::ExtractFilePath(vcl::Application->ExeName());
    openpic->SetInitialDir(progdir);
    firstline = true;
    nocalib = true;
    blacklevel = 0;
    // Clears the maximize bit alone and leaves the other border icons as the layout set them.
    SetBorderIcons(BorderIcons() & ~vcl::biMaximize);

    vcl::TBitmap logo;
    logo.LoadFromResourceName(QStringLiteral("tolmera"));
    Image1->Canvas().Draw(0, 0, logo);
}

}  // namespace orvanel
