// The "XL" button, clicked in the real window: the profile goes to the spreadsheet's server.

#include "tests/platform/automation/recording_server.h"
#include "tests/support/main_window.h"
#include "tests/support/picture_files.h"

#include "export/spreadsheet_export.h"
#include "platform/automation/ole_registry.h"
#include "platform/automation/spreadsheet_module.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace orvanel;
using orvtest::ModalScript;

namespace {

TEST(ExportCommand, ClickingXLWritesTheHeadersAndOneRowPerColumnOfTheOpenedPicture)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::Folder folder;
    const QString path = folder.Write(QStringLiteral("deux.bmp"), orvtest::Bitmap24File(2, 1, [](int, int) {
                                          return orvtest::Rgb{255, 255, 255};
                                      }));
    {
        ModalScript script;
        script.Then(ModalScript::ChooseFile(path));
        orvtest::MouseClick(*form.comopen, {40, 15});
    }
    auto log = std::make_shared<orvtest::CallLog>();
    orvtest::RegisterRecordingServer(QStringLiteral("Excel.Application"), log);
    orvtest::MouseClick(*form.comxl, {10, 15});

    QStringList cells = log->lines.filter(QStringLiteral(" put Cells("));
    EXPECT_EQ(orvtest::Text(cells), orvtest::Text({
                                        "Application#1 put Cells(int 1, int 1, str x)",
                                        "Application#1 put Cells(int 1, int 2, str intens.moy.)",
                                        "Application#1 put Cells(int 2, int 1, int 0)",
                                        "Application#1 put Cells(int 2, int 2, float& 16777)",
                                        "Application#1 put Cells(int 3, int 1, int 1)",
                                        "Application#1 put Cells(int 3, int 2, float& 16777)",
                                        "Application#1 put Cells(int 4, int 1, int 2)",
                                        "Application#1 put Cells(int 4, int 2, float& 0)",
                                    }));
    EXPECT_FALSE(xlapp.IsEmpty());
    EXPECT_FALSE(xlbook.IsEmpty());
    ReleaseSpreadsheet();
    ole::UnregisterServer(QStringLiteral("Excel.Application"));
}

TEST(ExportCommand, WithoutTheSpreadsheetServerTheErrorBoxShowsAndTheWindowGoesOn)
{
    TForm1& form = orvtest::StartMainWindow();
    ole::UnregisterServer(QStringLiteral("Excel.Application"));
    ModalScript script;
    script.Then(ModalScript::PressOk());
    orvtest::MouseClick(*form.comxl, {10, 15});
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].title, "Orvanel");
    EXPECT_EQ(script.Shown()[0].text, "Chaîne de classe non valide.");
    EXPECT_TRUE(xlapp.IsEmpty());
    EXPECT_TRUE(form.Widget()->isVisible());
}

// The server is registered but its module cannot be loaded, as on a machine without LibreOffice.
TEST(ExportCommand, WithoutTheSpreadsheetModuleTheBoxNamesWhatToInstall)
{
    TForm1& form = orvtest::StartMainWindow();
    orvtest::Folder folder;
    qputenv("ORVANEL_SPREADSHEET_MODULE", QFile::encodeName(folder.Path(QStringLiteral("absent.so"))));
    ole::RegisterServer(QStringLiteral("Excel.Application"), [] { return ole::CreateSpreadsheetApplication(); });
    ModalScript script;
    script.Then(ModalScript::PressOk());
    orvtest::MouseClick(*form.comxl, {10, 15});
    qunsetenv("ORVANEL_SPREADSHEET_MODULE");
    ole::UnregisterServer(QStringLiteral("Excel.Application"));
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].text, "LibreOffice Calc, qui reçoit l'export, n'est pas installé : installez "
                                      "LibreOffice Calc (paquet Debian libreoffice-calc).");
    EXPECT_TRUE(xlapp.IsEmpty());
}

}  // namespace
