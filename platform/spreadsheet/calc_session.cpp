#include "platform/spreadsheet/calc_session.h"

#include "platform/automation/dispatch/dispatch_object.h"
#include "platform/spreadsheet/calc_texts.h"
#include "platform/spreadsheet/office_profiles.h"
#include "platform/spreadsheet/uno_runtime.h"
#include "platform/spreadsheet/uno_strings.h"

#include <QRandomGenerator>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XDesktop.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/IndexOutOfBoundsException.hpp>
#include <com/sun/star/sheet/XActivationBroadcaster.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <csignal>
#include <thread>
#include <unistd.h>

namespace calc {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kDefaultCallTimeout{30};
constexpr std::chrono::seconds kMinimumStartTimeout{60};
constexpr std::chrono::milliseconds kConnectRetry{50};
constexpr std::chrono::seconds kEndWait{10};

bool NoDisplay()
{
    // Matched as a prefix, since Qt allows options after the platform's name, as in
    // "offscreen:option".
    if (qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen")))
        return true;
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

std::chrono::milliseconds CallTimeout()
{
    bool ok = false;
    const double seconds = qEnvironmentVariable("ORVANEL_SPREADSHEET_TIMEOUT").toDouble(&ok);
    // "0.5" gives 500 ms. An unset or unreadable text, zero, a negative number or more than a day
    // (86400 s) falls back to the default.
    if (ok && seconds > 0 && seconds <= 24 * 3600)
        return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    return kDefaultCallTimeout;
}

QString UniquePipeName()
{
    // The pid tells running programs apart, the counter the sessions of one program, and the
    // random part covers a pid used again. It is padded to 8 hexadecimal digits: 0x1f gives
    // "0000001f".
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("orvanel-%1-%2-%3")
        .arg(getpid())
        .arg(++counter)
        .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

// A call into an office that has just died writes to a closed pipe: that must be an error of
// the call, not the end of the program (SIGPIPE's default).
void IgnoreBrokenPipes()
{
    // Only the default action is replaced; a handler that the program installed stays. sa_handler
    // is meaningful only without SA_SIGINFO, so the flag is tested first.
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO)
        && current.sa_handler == SIG_DFL)
        std::signal(SIGPIPE, SIG_IGN);
}

QString Message(const css::uno::Exception& e) { return ToQString(e.Message); }

}  // namespace

std::shared_ptr<CalcSession> CalcSession::Start()
{
    ReapEndedOffices();
    IgnoreBrokenPipes();
    // The constructor is private, out of make_shared's reach. If Launch throws, the destructor
    // runs on a half-built session, which is why it tests office_, watchdog_ and desktop_ before
    // using them.
    std::shared_ptr<CalcSession> session(new CalcSession);
    session->Launch();
    return session;
}

CalcSession::CalcSession()
    : headless_(NoDisplay()),
      callTimeout_(CallTimeout()),
      startTimeout_(std::max<std::chrono::milliseconds>(callTimeout_, kMinimumStartTimeout)),
      profile_(NewProfileFolderTemplate()),
      pipeName_(UniquePipeName())
{
}

void CalcSession::Launch()
{
    if (!profile_.isValid())
        throw ole::ServerError(StartFailedText(profile_.errorString()));
    Reference<css::uno::XComponentContext> local;
    try {
        local = LocalContext();
    } catch (const css::uno::Exception& e) {
        throw ole::ServerError(StartFailedText(OfficeErrorText(Message(e))));
    }
    office_ = std::make_unique<OfficeProcess>(
        OfficeStart{QStringLiteral(ORVANEL_OFFICE_PROGRAM_DIR), profile_.path(), pipeName_, headless_});
    // The callback holds a plain pointer, so the watchdog must go before office_ does; the
    // destructor resets them in that order.
    OfficeProcess* office = office_.get();
    watchdog_ = std::make_unique<CallWatchdog>([office] { office->Kill(); });
    Link(local);
}

// Links to the office once it accepts on its pipe: polling, since it takes a few seconds to
// start, and watching for its end meanwhile.
void CalcSession::Link(const Reference<css::uno::XComponentContext>& local)
{
    const int startSeconds = static_cast<int>(std::chrono::ceil<std::chrono::seconds>(startTimeout_).count());
    const Clock::time_point deadline = Clock::now() + startTimeout_;
    try {
        const Reference<css::connection::XConnector> connector = css::connection::Connector::create(local);
        const rtl::OUString pipe = "pipe,name=" + ToOUString(pipeName_);
        Reference<css::connection::XConnection> connection;
        while (!connection.is()) {
            if (watchdog_->Fired() || Clock::now() >= deadline)
                throw ole::ServerError(StartTimeoutText(startSeconds));
            int exitCode = 0;
            if (office_->LauncherEnded(&exitCode))
                throw ole::ServerError(StartEndedText(exitCode));
            try {
                // Each attempt gets only the time left, so all of them share one deadline. The
                // scope closes before the handler below sleeps.
                const CallWatchdog::Scope scope(*watchdog_, deadline - Clock::now());
                connection = connector->connect(pipe);
            } catch (const css::connection::NoConnectException&) {
                std::this_thread::sleep_for(kConnectRetry);
            }
        }
        const CallWatchdog::Scope scope(*watchdog_, deadline - Clock::now());
        const Reference<css::bridge::XBridge> bridge =
            css::bridge::BridgeFactory::create(local)->createBridge("", "urp", connection, {});
        // Stored before the remaining steps: if one of them throws, Drop still finds the bridge to
        // dispose.
        bridge_.set(bridge, UNO_QUERY_THROW);
        remote_.set(bridge->getInstance("StarOffice.ComponentContext"), UNO_QUERY_THROW);
        desktop_.set(css::frame::Desktop::create(remote_), UNO_QUERY_THROW);
    } catch (const css::uno::Exception& e) {
        // Once the watchdog has killed the office, the UNO error is only a consequence; the
        // timeout is the cause to report.
        if (watchdog_->Fired())
            throw ole::ServerError(StartTimeoutText(startSeconds));
        throw ole::ServerError(StartFailedText(OfficeErrorText(Message(e))));
    }
}

CalcSession::~CalcSession()
{
    const bool officeEnds = headless_ || !visible_ || (watchdog_ && watchdog_->Fired()) || !ShowsADocument();
    if (office_ && officeEnds) {
        if (watchdog_ && !watchdog_->Fired() && desktop_.is())
            AskToEnd();
        office_->Kill();  // what did not end by itself
    }
    Drop(officeEnds);
    watchdog_.reset();
    if (office_) {
        if (officeEnds)
            office_->EndAndWait();
        else
            profile_.setAutoRemove(false);  // the office that stays needs it
        office_.reset();
    }
    ReapEndedOffices();
}

// The office's own answer: a document the user closed is gone from it, one the user opened there
// is in it.
bool CalcSession::ShowsADocument() noexcept
{
    if (!watchdog_ || !office_ || !desktop_.is())
        return false;
    try {
        const CallWatchdog::Scope scope(*watchdog_, callTimeout_);
        const Reference<css::container::XEnumeration> components =
            Reference<css::frame::XDesktop>(desktop_, UNO_QUERY_THROW)->getComponents()->createEnumeration();
        while (components->hasMoreElements())
            if (Reference<css::frame::XModel>(components->nextElement(), UNO_QUERY).is())
                return true;
        return false;
    } catch (...) {
        // No answer: an office that still runs may show the user's work, and is left to the user.
        return !watchdog_->Fired() && !office_->LauncherEnded();
    }
}

// An office that ends by itself removes its pipes and lock files; killed, it leaves them behind.
void CalcSession::AskToEnd() noexcept
{
    try {
        // One scope for all the closing and the terminate call: together they get a single
        // callTimeout_, however many documents there are.
        const CallWatchdog::Scope scope(*watchdog_, callTimeout_);
        for (const Reference<css::frame::XModel>& model : documents_) {
            try {
                Reference<css::util::XCloseable>(model, UNO_QUERY_THROW)->close(true);  // unsaved: nobody sees it
            } catch (const css::uno::Exception&) {
                // A document that is gone already, or that refuses: it ends with the office.
            }
        }
        latest_ = Document();
        documents_.clear();
        Reference<css::frame::XDesktop>(desktop_, UNO_QUERY_THROW)->terminate();
    } catch (...) {
        // The office may end before it answers; the wait below tells.
    }
    // Waits at most 10 s more; the destructor then kills what remains.
    office_->WaitForEnd(kEndWait);
}

void CalcSession::Drop(bool officeEnds) noexcept
{
    try {
        std::unique_ptr<CallWatchdog::Scope> scope;
        if (watchdog_)
            scope = std::make_unique<CallWatchdog::Scope>(*watchdog_, callTimeout_);
        // An office that stays keeps its document, so the listener must be unregistered from it
        // while the link still works.
        if (!officeEnds)
            ForgetLatest();
        latest_ = Document();
        documents_.clear();
        desktop_.clear();
        remote_.clear();
        if (bridge_.is())
            bridge_->dispose();
    } catch (...) {
        // The link is gone either way.
    }
    // Repeated for the case where an exception cut the block above short; clearing an empty
    // reference does nothing. bridge_ is cleared only here, since dispose needs it.
    latest_ = Document();
    documents_.clear();
    desktop_.clear();
    remote_.clear();
    bridge_.clear();
}

int CalcSession::TimeoutSeconds() const
{
    // Rounded for the error text and never below 1: 200 ms rounds to 0 and is given as 1, while
    // 2.4 s is given as 2.
    return std::max(1, static_cast<int>(std::lround(std::chrono::duration<double>(callTimeout_).count())));
}

template <class Action>
void CalcSession::Guarded(Action&& action)
{
    // After the watchdog has fired the office is killed for good, so later calls fail here at once
    // without touching the link.
    if (watchdog_->Fired())
        throw ole::ServerError(HungText(TimeoutSeconds()));
    try {
        const CallWatchdog::Scope scope(*watchdog_, callTimeout_);
        action();
    } catch (const css::lang::DisposedException&) {
        // DisposedException derives from css::uno::Exception, so its handler must come first. A
        // kill by the watchdog also breaks the link; Fired() tells a hung office from a lost one.
        throw ole::ServerError(watchdog_->Fired() ? HungText(TimeoutSeconds()) : LinkLostText());
    } catch (const css::uno::Exception& e) {
        throw ole::ServerError(watchdog_->Fired() ? HungText(TimeoutSeconds()) : OfficeErrorText(Message(e)));
    }
}

void CalcSession::SetVisible(bool visible)
{
    // Recorded before any call: AddDocument and the destructor go by this value even if the office
    // fails below.
    visible_ = visible;
    if (headless_)
        return;
    Guarded([&] {
        for (const Reference<css::frame::XModel>& model : documents_) {
            try {
                const Reference<css::frame::XController> controller = model->getCurrentController();
                if (controller.is())
                    controller->getFrame()->getContainerWindow()->setVisible(visible);
            } catch (const css::lang::DisposedException&) {
                // A document that the user closed; a link that broke fails the next call.
            }
        }
    });
}

void CalcSession::AddDocument()
{
    Guarded([&] {
        css::beans::PropertyValue hidden;
        hidden.Name = "Hidden";
        // A document added before Visible is set loads hidden; SetVisible(true) shows it later
        // through documents_.
        hidden.Value <<= !visible_;
        const Reference<css::lang::XComponent> component =
            desktop_->loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                           css::uno::Sequence<css::beans::PropertyValue>(&hidden, 1));
        Document document;
        document.model.set(component, UNO_QUERY_THROW);
        // A query without throw: a document with no spreadsheet view leaves view empty, and
        // SheetInView then uses its first sheet.
        document.view.set(document.model->getCurrentController(), UNO_QUERY);
        if (document.view.is()) {
            const Reference<css::sheet::XActivationBroadcaster> broadcaster(document.view, UNO_QUERY);
            if (broadcaster.is()) {
                document.watch = new SheetWatch;
                broadcaster->addActivationEventListener(document.watch.get());
            }
        }
        documents_.push_back(document.model);
        // Done only once the new document is complete: if loading it throws, cells still go to the
        // previous one. The old listener must be removed before latest_ is overwritten.
        ForgetLatest();
        latest_ = std::move(document);
    });
}

void CalcSession::ForgetLatest() noexcept
{
    try {
        if (latest_.watch.is() && latest_.view.is()) {
            const Reference<css::sheet::XActivationBroadcaster> broadcaster(latest_.view, UNO_QUERY);
            if (broadcaster.is())
                broadcaster->removeActivationEventListener(latest_.watch.get());
        }
    } catch (const css::uno::Exception&) {
        // A closed document or a broken link: nothing to unregister from any more.
    }
    latest_ = Document();
}

Reference<css::sheet::XSpreadsheet> CalcSession::SheetInView()
{
    if (latest_.view.is()) {
        // With a watch, the office is asked for the active sheet only after a reported change or
        // when none is cached; without one, at each write.
        const bool changed = !latest_.watch.is() || latest_.watch->TakeChanged();
        if (changed || !latest_.sheet.is()) {
            // Emptied first: if getActiveSheet throws, the next write asks again instead of using
            // the old sheet.
            latest_.sheet.clear();
            latest_.sheet = latest_.view->getActiveSheet();
        }
    } else if (!latest_.sheet.is()) {
        const Reference<css::sheet::XSpreadsheetDocument> document(latest_.model, UNO_QUERY_THROW);
        const Reference<css::container::XIndexAccess> sheets(document->getSheets(), UNO_QUERY_THROW);
        latest_.sheet.set(sheets->getByIndex(0), UNO_QUERY_THROW);
    }
    if (!latest_.sheet.is())
        throw ole::ServerError(NoWorkbookText());
    return latest_.sheet;
}

void CalcSession::WriteCell(int row, int column, const ole::Variant& value)
{
    // These checks come before Guarded, so a refused argument costs no call to the office.
    if (!latest_.model.is())
        throw ole::ServerError(NoWorkbookText());
    if (row < 1 || column < 1)
        throw ole::ServerError(CellOutsideSheetText(row, column));
    switch (value.Type()) {
    case ole::VarType::Empty:
    case ole::VarType::Integer:
    case ole::VarType::String:
    case ole::VarType::Single:
        break;
    case ole::VarType::SingleByRef:
        if (value.FltRef())
            break;
        [[fallthrough]];
    default:
        throw ole::ServerError(ole::DISP_E_TYPEMISMATCH);
    }
    Guarded([&] {
        Reference<css::table::XCell> cell;
        try {
            // UNO counts from 0 and takes the column first: row 2, column 3 becomes
            // getCellByPosition(2, 1), the cell C2. The sheet's upper limits are left to the
            // office, which raises the exception caught below.
            cell = SheetInView()->getCellByPosition(column - 1, row - 1);
        } catch (const css::lang::IndexOutOfBoundsException&) {
            throw ole::ServerError(CellOutsideSheetText(row, column));
        }
        switch (value.Type()) {
        case ole::VarType::String:
            // As text: a formula setter would read "123" as a number and "=1" as a formula.
            Reference<css::text::XText>(cell, UNO_QUERY_THROW)->setString(ToOUString(value.StrVal()));
            break;
        case ole::VarType::Integer:
            cell->setValue(value.IntVal());
            break;
        case ole::VarType::Single:
            // The float widens to double without rounding, so a single 0.1 arrives as about
            // 0.1000000015.
            cell->setValue(value.FltVal());
            break;
        case ole::VarType::SingleByRef:
            cell->setValue(*value.FltRef());  // read now: the caller's variable as it is at the call
            break;
        default:
            cell->setFormula("");  // empty: the cell is cleared
            break;
        }
    });
}

}  // namespace calc
