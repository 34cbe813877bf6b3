// Orvanel: the intensity profile of a photographed spectrum, calibrated in wavelength.

#include "app/form1.h"
#include "export/spreadsheet_export.h"
#include "platform/startup.h"
#include "platform/window/application.h"

int main(int, char** argv)
{
    platform::Startup platform(argv[0]);
    vcl::Application->Initialize();
    vcl::Application->SetTitle(QStringLiteral("Orvanel"));
    vcl::Application->CreateForm(orvanel::Form1);
    vcl::Application->Run();

    // Exit: the window and its controls first, then the automation references.
    vcl::Application->DestroyForms();
    orvanel::ReleaseSpreadsheet();
    return 0;
}
