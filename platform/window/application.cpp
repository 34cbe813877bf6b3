#include "platform/window/application.h"

#include "platform/rtl/error_box_text.h"
#include "platform/rtl/format_settings.h"
#include "platform/window/component_classes.h"
#include "platform/window/dialogs.h"
#include "platform/window/french_qt_texts.h"

#include <QApplication>
#include <QFont>
#include <new>

namespace vcl {
namespace {

std::unique_ptr<QApplication>& QtApplication()
{
    static std::unique_ptr<QApplication> application;
    return application;
}

TApplication& ApplicationObject()
{
    static TApplication application;
    return application;
}

}  // namespace

TApplication* Application = nullptr;
std::function<void()> InitProc;

void Dispatch(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const rtl::Exception& error) {
        // Handlers are tried in order, so bad_alloc has to stand before its base class
        // std::exception to get its own text.
        Application->ShowException(error.Message());
    } catch (const std::bad_alloc&) {
        Application->ShowException(QStringLiteral("Mémoire insuffisante"));
    } catch (const std::exception& error) {
        Application->ShowException(QString::fromLocal8Bit(error.what()));
    }
}

void TApplication::StartLibrary(const char* programName)
{
    // Pictures are shown pixel for pixel whatever the display's density.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", QByteArray("0"));
    // Qt reads its own options (-reverse, -qwindowtitle, ...) from the command line it is given:
    // it is given none. Both must outlive the application.
    static QByteArray name;
    static char* arguments[] = {nullptr, nullptr};
    static int count = 1;
    name = programName && *programName ? QByteArray(programName) : QByteArrayLiteral("orvanel");
    arguments[0] = name.data();
    count = 1;
    QtApplication() = std::make_unique<QApplication>(count, arguments);
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFrenchQtTexts();
    // The layout names the platform's fonts; these stand in for them at the same pixel heights.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans")});
    rtl::InitFormatSettings();
    RegisterStandardComponentClasses();
    Application = &ApplicationObject();
}

void TApplication::EndLibrary()
{
    if (Application)
        Application->DestroyForms();
    // Widgets must not outlive the QApplication, so it goes after the forms.
    QtApplication().reset();
}

void TApplication::Initialize()
{
    if (initialized_)
        return;
    // Set before the hook runs, so that a nested or later call does not run it again.
    initialized_ = true;
    if (InitProc)
        InitProc();
}

void TApplication::AddForm(std::unique_ptr<TForm> form)
{
    if (!mainForm_)
        mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->Show();
    QApplication::exec();
}

void TApplication::DestroyForms()
{
    // Last added, first destroyed. The main form was added first, so it goes last, and mainForm_
    // is cleared before its object is gone.
    while (!forms_.empty()) {
        if (forms_.back().get() == mainForm_)
            mainForm_ = nullptr;
        forms_.pop_back();
    }
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

int TApplication::MessageBox(const QString& text, const QString& caption, unsigned flags)
{
    return ShowMessageBox(text, caption, flags);
}

void TApplication::ShowException(const QString& message)
{
    MessageBox(rtl::ErrorBoxText(message), title_, MB_OK | MB_ICONERROR);
}

QString TApplication::ExeName() const { return QCoreApplication::applicationFilePath(); }

std::uintptr_t TApplication::Handle() const { return reinterpret_cast<std::uintptr_t>(this); }

}  // namespace vcl
