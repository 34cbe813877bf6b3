#pragma once
// One office of our own and the UNO link to it: what an "Excel.Application" object and the
// objects it hands out (workbooks, workbook) share; it ends when the last of them is released.
//
// - Start launches the office (headless when there is no display: no DISPLAY nor
//   WAYLAND_DISPLAY, or QT_QPA_PLATFORM=offscreen) with a profile folder of its own, then links
//   to it, watching for an early end of the office.
// - Every call into the office runs under the watchdog (30 s, or the number of seconds in the
//   environment variable ORVANEL_SPREADSHEET_TIMEOUT, for the tests): an office that does not
//   answer in time is ended and the call fails with a clear text.
// - At the end, the office is asked which documents it still has open (the user may have closed
//   the ones made here, or opened others). An office that shows a document to the user is left
//   running (it is never asked to quit), only the link is dropped, and its profile folder goes
//   once it has ended (office_profiles.h); an office with no window for the user (headless,
//   never made visible, no document left open) is ended (asked to end, its documents closed
//   unsaved, then killed if it has not ended within a few seconds) and its profile folder
//   removed.
// - Errors are raised as ole::ServerError: CO_E_APPNOTFOUND when LibreOffice Calc is not installed,
//   otherwise with a description (UNO errors carry their message).

#include "platform/automation/dispatch/variant.h"
#include "platform/spreadsheet/call_watchdog.h"
#include "platform/spreadsheet/office_process.h"
#include "platform/spreadsheet/sheet_watch.h"

#include <QTemporaryDir>
#include <chrono>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <memory>
#include <rtl/ref.hxx>
#include <vector>

namespace calc {

class CalcSession {
public:
    static std::shared_ptr<CalcSession> Start();
    ~CalcSession();
    CalcSession(const CalcSession&) = delete;
    CalcSession& operator=(const CalcSession&) = delete;

    bool Visible() const { return visible_; }
    // Shows (or hides) the windows of the documents added; a headless office only records it.
    void SetVisible(bool visible);
    // A new Calc document, which comes into view; the cells go to it from now on.
    void AddDocument();
    // The cell (row, column), both counted from 1, of the sheet in view of the latest document
    // added takes the value: a text as text, a number as a number.
    void WriteCell(int row, int column, const ole::Variant& value);

private:
    struct Document {
        css::uno::Reference<css::frame::XModel> model;
        css::uno::Reference<css::sheet::XSpreadsheetView> view;
        css::uno::Reference<css::sheet::XSpreadsheet> sheet;  // in view when last looked up
        rtl::Reference<SheetWatch> watch;
    };

    CalcSession();
    void Launch();
    void Link(const css::uno::Reference<css::uno::XComponentContext>& local);
    template <class Action>
    void Guarded(Action&& action);
    css::uno::Reference<css::sheet::XSpreadsheet> SheetInView();
    void ForgetLatest() noexcept;
    bool ShowsADocument() noexcept;
    void AskToEnd() noexcept;
    void Drop(bool officeEnds) noexcept;
    int TimeoutSeconds() const;

    const bool headless_;
    const std::chrono::milliseconds callTimeout_;
    const std::chrono::milliseconds startTimeout_;
    bool visible_ = false;
    QTemporaryDir profile_;
    QString pipeName_;
    std::unique_ptr<OfficeProcess> office_;
    std::unique_ptr<CallWatchdog> watchdog_;
    css::uno::Reference<css::lang::XComponent> bridge_;
    css::uno::Reference<css::uno::XComponentContext> remote_;
    css::uno::Reference<css::frame::XComponentLoader> desktop_;
    std::vector<css::uno::Reference<css::frame::XModel>> documents_;
    Document latest_;
};

}  // namespace calc
