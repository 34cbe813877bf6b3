// The export and the "Excel.Application" server against a real, headless LibreOffice Calc
// started for the test, read back through a UNO link of the probe's own.

#include "platform/automation/dispatch/ole_errors.h"
#include "platform/automation/ole_registry.h"
#include "tests/platform/spreadsheet/calc_fixture.h"
#include "tests/platform/spreadsheet/cell_call_trap.h"

#include <QDir>
#include <cmath>
#include <vector>

namespace {

using orvanel::xlapp;
using orvtest::ProbedCell;

class CalcExport : public orvtest::RealCalc {};

TEST_F(CalcExport, EveryCellLandsAtItsAddressWithItsTypeAndExactValue)
{
    std::vector<float> tab(orvanel::kLastProfileColumn + 1);
    for (int c = 0; c <= orvanel::kLastProfileColumn; ++c)
        tab[c] = static_cast<float>(std::sin(c * 0.01) * 1000.0) + 0.1f;  // no short decimal forms
    tab[7] = 3.0e38f;
    tab[8] = 1.0e-30f;
    Export(tab.data(), 3000);
    if (HasFatalFailure())
        return;
    // Texts that a formula setter would turn into a number or a formula.
    xlapp.PropertyPut("cells", {1, 4, "123"});
    xlapp.PropertyPut("cells", {2, 4, "=1+1"});
    xlapp.PropertyPut("cells", {3, 4, 2.5f});

    const orvtest::OfficeOfOurs office = TheOffice();
    const QMap<QString, ProbedCell> cells = orvtest::ReadCells(office.pipe, "A1:E3003");
    ASSERT_EQ(cells.size(), 5 * 3003);

    // Every mismatch, by address; numbers compared as the doubles they were read back as (the
    // probe gives 17 significant digits).
    QStringList mismatches;
    auto expect = [&](const QString& address, const QString& type, const QString& value) {
        const ProbedCell cell = cells.value(address);
        if (cell.type != type || cell.value != value)
            mismatches << QStringLiteral("%1: %2 '%3' instead of %4 '%5'")
                              .arg(address, cell.type, cell.value, type, value);
    };
    auto expectNumber = [&](const QString& address, double value) {
        const ProbedCell cell = cells.value(address);
        if (cell.type != "VALUE" || cell.value.toDouble() != value)
            mismatches << QStringLiteral("%1: %2 '%3' instead of VALUE %4").arg(address, cell.type, cell.value)
                              .arg(value, 0, 'g', 17);
    };
    expect("A1", "TEXT", "x");
    expect("B1", "TEXT", "intens.moy.");
    for (int c = 0; c <= 3000; ++c) {
        const QString row = QString::number(c + 2);
        expectNumber("A" + row, c);
        expectNumber("B" + row, static_cast<double>(tab[c]));  // the single widened: exact
        expect("C" + row, "EMPTY", "");
    }
    expect("A3003", "EMPTY", "");
    expect("B3003", "EMPTY", "");
    expect("C1", "EMPTY", "");
    expect("D1", "TEXT", "123");
    expect("D2", "TEXT", "=1+1");
    expectNumber("D3", 2.5);
    expect("E1", "EMPTY", "");
    EXPECT_TRUE(mismatches.isEmpty()) << mismatches.size() << " cells differ, first:\n"
                                      << mismatches.mid(0, 10).join('\n').toStdString();
}

// Each cell goes to the sheet in view when it is written: a sheet put in view midway (the user
// clicking another tab) gets the rest of the export.
TEST_F(CalcExport, CellsFollowTheSheetPutInViewMidway)
{
    std::vector<float> tab(orvanel::kLastProfileColumn + 1, 1.5f);
    // Cells calls: 1 and 2 the headers, then 3 + 2c and 4 + 2c for column c: 21 is row 11's A.
    orvtest::TrapCellCall(21, [] { orvtest::PutNewSheetInView(TheOffice().pipe, "Feuille2"); });
    Export(tab.data(), 20);
    if (HasFatalFailure())
        return;
    const QMap<QString, ProbedCell> cells = orvtest::ReadCells(TheOffice().pipe, "A1:B22");
    for (int row = 1; row <= 10; ++row) {
        EXPECT_EQ(cells.value(QStringLiteral("A%1").arg(row)).type, "EMPTY") << row;
        EXPECT_EQ(cells.value(QStringLiteral("B%1").arg(row)).type, "EMPTY") << row;
    }
    for (int row = 11; row <= 22; ++row) {
        EXPECT_EQ(cells.value(QStringLiteral("A%1").arg(row)).value.toDouble(), row - 2) << row;
        EXPECT_EQ(cells.value(QStringLiteral("B%1").arg(row)).value.toDouble(), 1.5) << row;
    }
}

// An office with no window for the user ends when its application is released, and its
// profile folder goes with it.
TEST_F(CalcExport, ReleasingTheLastReferenceEndsAHeadlessOffice)
{
    float tab[2] = {1.0f, 2.0f};
    Export(tab, 1);
    if (HasFatalFailure())
        return;
    const orvtest::OfficeOfOurs office = TheOffice();
    ASSERT_NE(office.sofficeBin, 0);
    ASSERT_TRUE(QDir(office.profileFolder).exists());

    orvanel::xlapp.Clear();  // the workbook still holds the link
    EXPECT_FALSE(orvtest::ProcessEnded(office.sofficeBin));
    orvanel::ReleaseSpreadsheet();
    EXPECT_TRUE(orvtest::ProcessEnded(office.sofficeBin));
    EXPECT_TRUE(orvtest::ProcessEnded(office.launcher));
    EXPECT_FALSE(QDir(office.profileFolder).exists());
}

TEST_F(CalcExport, EachApplicationObjectStartsItsOwnOffice)
{
    ole::Variant first = ole::CreateOleObject("Excel.Application");
    const ole::Variant second = ole::CreateOleObject("Excel.Application");
    const std::vector<orvtest::OfficeOfOurs> offices = orvtest::OfficesOfThisProcess();
    ASSERT_EQ(offices.size(), 2u);
    EXPECT_NE(offices[0].pipe, offices[1].pipe);
    EXPECT_NE(offices[0].profileFolder, offices[1].profileFolder);
    first.Clear();
    EXPECT_EQ(orvtest::OfficesOfThisProcess().size(), 1u);
}

TEST_F(CalcExport, BadCallsGetTheServersErrors)
{
    const ole::Variant app = ole::CreateOleObject("Excel.Application");
    auto messageOf = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const rtl::Exception& e) {
            return e.Message();
        }
        return QStringLiteral("(no error)");
    };
    EXPECT_EQ(messageOf([&] { app.PropertyPut("Cells", {1, 1, "x"}); }),
              QStringLiteral("Aucun classeur n'est ouvert dans LibreOffice Calc."));
    const ole::Variant book = app.Call("Workbooks").Call("Add");
    EXPECT_EQ(messageOf([&] { app.PropertyPut("Cells", {0, 1, "x"}); }),
              QStringLiteral("La cellule (0, 1) est hors de la feuille."));
    EXPECT_EQ(messageOf([&] { app.PropertyPut("Cells", {2, 20000, 1}); }),
              QStringLiteral("La cellule (2, 20000) est hors de la feuille."));
    EXPECT_EQ(messageOf([&] { app.PropertyPut("Cells", {2000000, 1, 1}); }),
              QStringLiteral("La cellule (2000000, 1) est hors de la feuille."));
    EXPECT_EQ(messageOf([&] { app.PropertyPut("Cells", {1, 1, true}); }), QStringLiteral("Le type ne correspond pas."));
    EXPECT_EQ(messageOf([&] { app.PropertyPut("Cells", {1, "A", 1}); }), QStringLiteral("Le type ne correspond pas."));
    EXPECT_EQ(messageOf([&] { app.PropertyPut("Cells", {1, 1}); }), QStringLiteral("Nombre de paramètres non valide."));
    EXPECT_EQ(messageOf([&] { app.PropertyGet("Cells", {1, 1}); }), QStringLiteral("Membre introuvable."));
    EXPECT_EQ(messageOf([&] { app.Call("Range", {"A1"}); }),
              QStringLiteral("Méthode 'Range' non supportée par l'objet Automation"));
    // The server is still fine after its errors.
    EXPECT_EQ(messageOf([&] { app.PropertyPut("cells", {1, 1, "x"}); }), QStringLiteral("(no error)"));
    app.PropertyPut("Visible", {true});
    EXPECT_EQ(app.PropertyGet("visible").BoolVal(), ole::VARIANT_TRUE);
}

}  // namespace
