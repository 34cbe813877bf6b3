#pragma once
// The program's one window: its controls, as the stored layout builds them, and its handlers.

#include "platform/chart/chart.h"
#include "platform/chart/line_series.h"
#include "platform/window/extctrls.h"
#include "platform/window/forms.h"
#include "platform/window/open_picture_dialog.h"
#include "platform/window/scroll_box.h"
#include "platform/window/stdctrls.h"

namespace orvanel {

using vcl::TMouseButton;
using vcl::TObject;
using vcl::TShiftState;

class TForm1 : public vcl::TForm {
public:
    static QString ClassName() { return QStringLiteral("TForm1"); }
    static vcl::PublishedTable Published();

    // The controls, in the layout's order.
    vcl::TButton* comopen = nullptr;
    vcl::TOpenPictureDialog* openpic = nullptr;
    vcl::TCheckBox* binning = nullptr;
    vcl::TScrollBox* ScrollBox1 = nullptr;
    vcl::TImage* pic = nullptr;
    tee::TChart* picgraf = nullptr;
    tee::TLineSeries* Series1 = nullptr;
    vcl::TShape* select = nullptr;
    vcl::TImage* Image1 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* etiklamb = nullptr;
    vcl::TShape* lig = nullptr;
    vcl::TImage* picorig = nullptr;
    vcl::TBitBtn* BitBtn1 = nullptr;
    vcl::TButton* Button1 = nullptr;
    vcl::TLabel* etiknoire = nullptr;
    vcl::TLabel* etiknoirefix = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TLabel* Label4 = nullptr;
    vcl::TLabel* Label5 = nullptr;
    vcl::TButton* comxl = nullptr;

    // The window's create handler (app/form1.cpp).
    void FormCreate(TObject* Sender);

    // The intensity profile (spectrum/profile.cpp).
    void vidtab();
    void scan(int startColumn, int endColumn, int startRow, int endRow);
    void plotprofile();
    void prescan();

    // The grey working copy (spectrum/grey_copy.cpp): the result belongs to the caller.
    std::unique_ptr<vcl::TBitmap> BmpEffetGris(vcl::TBitmap& source);

    // Opening a picture (app/opening.cpp).
    void comopenClick(TObject* Sender);
    void convertjpg();

    // The working strip's mouse handlers (spectrum/band_selection.cpp).
    void onpicdown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void picMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void onpicup(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // Wavelength calibration (spectrum/calibration.cpp).
    void ongrafdown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void onpicgrafmove(TObject* Sender, TShiftState Shift, int X, int Y);
    void etalon();

    // The spreadsheet export (export/export_command.cpp).
    void comxlClick(TObject* Sender);

    // The camera-response correction (spectrum/camera_correction.cpp).
    float corrlambda(float x);
    void Button1Click(TObject* Sender);

    // The help page and the maker's web page (app/help_page.cpp).
    void Image1Click(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
};

extern TForm1* Form1;

}  // namespace orvanel
