// The camera-response correction of the profile ("Correction caméra"), and its two checks.
#include "app/form1.h"
#include "platform/window/application.h"
#include "platform/window/dialogs.h"
#include "spectrum/band_selection.h"
#include "spectrum/calibration.h"
#include "spectrum/camera_response.h"
#include "spectrum/profile.h"

namespace orvanel {

float TForm1::corrlambda(float x) { return CameraResponseAt(x, slope, intercept); }

void TForm1::Button1Click(TObject*)
{
    const QString caption = QStringLiteral("A faire...");
    // The missing black level does not end the command: the calibration is still checked.
    if (blacklevel == 0) {
        vcl::Application->MessageBox(QStringLiteral("Il faut choisir une zone noire"), caption, vcl::MB_ICONINFORMATION);
    } else if (slope != 0 && intercept != 0) {
        Series1->Clear();
        for (int i = 1; i <= kLastProfileColumn; ++i) {
            const float response = corrlambda(float(i));
            // A column without a usable response adds no point, which also keeps zero out of the
            // divisor.
            if (IsCorrectable(response))
                Series1->AddXY(i, CorrectedValue(tab[i], blacklevel, response), QString(), tee::clTeeColor);
        }
    }
    // An intercept of exactly 0 counts as uncalibrated, even beside a slope.
    if (slope == 0 || intercept == 0)
        vcl::Application->MessageBox(QStringLiteral("L'étalonnage n'a pas été fait..."), caption, vcl::MB_ICONINFORMATION);
}

}  // namespace orvanel
