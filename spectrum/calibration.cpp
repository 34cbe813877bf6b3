#include "spectrum/calibration.h"

#include "app/form1.h"
#include "platform/window/application.h"
#include "platform/window/dialogs.h"
#include "spectrum/calibration_law.h"

namespace orvanel {

bool firstline;
bool nocalib;
float pos1, lambda1, pos2, lambda2;
float slope;
float intercept;

// A press with the right button held asks for the next reference line. A line's position is
// stored only together with its accepted wavelength: a text that does not convert ends the press
// with nothing stored, and the same line is asked for again. Every press of a calibrated chart
// then recomputes the law, until a new line 1 has been given.
void TForm1::ongrafdown(TObject*, TMouseButton, TShiftState Shift, int X, int)
{
    QString text;
    if (Shift.Contains(vcl::ssRight)) {
        if (firstline) {
            const QString prompt = QStringLiteral("Entrez la longueur d'onde Lambda 1 (en nm)");
            if (vcl::InputQuery(QStringLiteral("Etalonnage 1"), prompt, text)) {
                const float position = ReferencePosition(picgraf->BottomAxis().CalcPosPoint(X));
                const float wavelength = ReferenceWavelength(text);
                pos1 = position;
                lambda1 = wavelength;
                firstline = false;
            }
        } else {
            const QString prompt = QStringLiteral("Entrez la longueur d'onde Lambda 2 (en nm)");
            if (vcl::InputQuery(QStringLiteral("Etalonnage 2"), prompt, text)) {
                const float position = ReferencePosition(picgraf->BottomAxis().CalcPosPoint(X));
                const float wavelength = ReferenceWavelength(text);
                pos2 = position;
                lambda2 = wavelength;
                nocalib = false;
                firstline = true;
            }
        }
    }
    if (firstline && !nocalib)
        etalon();
}

// The read-out: the label follows the pointer before the value is computed, so a value beyond
// the single range leaves it moved with its former text.
void TForm1::onpicgrafmove(TObject*, TShiftState, int X, int Y)
{
    etiklamb->SetLeft(X + 7);
    etiklamb->SetTop(Y + 5);
    const float wavelength = WavelengthAt(picgraf->BottomAxis().CalcPosPoint(X), slope, intercept);
    etiklamb->SetCaption(WavelengthCaption(wavelength));
    lig->SetLeft(picgraf->Left() + X);
}

// The slope is stored before the intercept is computed: an intercept beyond the single range
// leaves the new slope in place.
void TForm1::etalon()
{
    if (SamePosition(pos1, pos2)) {
        vcl::Application->MessageBox(QStringLiteral("Les deux raies étalon sont identiques..."),
                                     QStringLiteral("Problème!"), vcl::MB_OK | vcl::MB_ICONEXCLAMATION);
        return;
    }
    slope = CalibrationSlope(pos1, lambda1, pos2, lambda2);
    intercept = CalibrationIntercept(pos1, lambda1, pos2, lambda2);
}

}  // namespace orvanel
