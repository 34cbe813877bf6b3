#include "platform/automation/spreadsheet_module.h"

#include "platform/automation/dispatch/ole_errors.h"
#include "platform/automation/server_module.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QtGlobal>
#include <mutex>

namespace ole {
namespace {

struct LoadedModule {
    std::mutex mutex;
    QLibrary library;
    ServerCreateFunction create = nullptr;
};

LoadedModule& Module()
{
    // Never destroyed: the module stays loaded until the process ends.
    static auto* module = new LoadedModule;
    return *module;
}

// The module's creation function, loading the module the first time; null when it cannot be
// loaded (a missing module or a missing LibreOffice: its libraries are not found).
ServerCreateFunction LoadCreateFunction()
{
    LoadedModule& module = Module();
    const std::lock_guard<std::mutex> lock(module.mutex);
    if (module.create)
        return module.create;
    module.library.setFileName(SpreadsheetModulePath());
    if (!module.library.load()) {
        qWarning("Spreadsheet module not loaded: %s", qUtf8Printable(module.library.errorString()));
        return nullptr;
    }
    const auto version = reinterpret_cast<ServerVersionFunction>(module.library.resolve(kServerVersionSymbol));
    const auto create = reinterpret_cast<ServerCreateFunction>(module.library.resolve(kServerCreateSymbol));
    if (!version || !create || version() != kServerInterfaceVersion) {
        qWarning("Spreadsheet module %s does not match this program", qUtf8Printable(module.library.fileName()));
        return nullptr;
    }
    module.create = create;
    return create;
}

}  // namespace

QString SpreadsheetModuleFileName() { return QStringLiteral(ORVANEL_SPREADSHEET_MODULE_FILE); }

QString SpreadsheetModulePath()
{
    const QString overridden = qEnvironmentVariable("ORVANEL_SPREADSHEET_MODULE");
    if (!overridden.isEmpty())
        return overridden;
    // The program's folder (read from the system when no application object exists yet).
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                        : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return folder + QLatin1Char('/') + SpreadsheetModuleFileName();
}

Variant CreateSpreadsheetApplication()
{
    const ServerCreateFunction create = LoadCreateFunction();
    if (!create)
        throw EOleSysError(CO_E_APPNOTFOUND);
    IDispatch* object = nullptr;
    ExcepInfo excep;
    const HResult hr = create(&object, &excep);
    if (hr == DISP_E_EXCEPTION)
        throw EOleException(excep.description, excep.scode != 0 ? excep.scode : hr, excep.source);
    if (Failed(hr))
        throw EOleSysError(hr);
    if (!object)
        throw EOleSysError(E_NOINTERFACE);
    return Variant::Attach(object);
}

}  // namespace ole
