#include "platform/spreadsheet/uno_runtime.h"

#include <cppuhelper/bootstrap.hxx>
#include <mutex>
#include <rtl/bootstrap.hxx>

namespace calc {

css::uno::Reference<css::uno::XComponentContext> LocalContext()
{
    static std::mutex mutex;
    // Kept until the process ends, never torn down while UNO's threads may still run.
    static auto* context = new css::uno::Reference<css::uno::XComponentContext>;
    const std::lock_guard<std::mutex> lock(mutex);
    if (!context->is()) {
        // A bootstrap variable of this process, rather than the environment variable, so that
        // the offices started later do not inherit it.
        rtl::Bootstrap::set("URE_BOOTSTRAP", "vnd.sun.star.pathname:" ORVANEL_OFFICE_PROGRAM_DIR "/fundamentalrc");
        *context = cppu::defaultBootstrap_InitialComponentContext();
    }
    return *context;
}

}  // namespace calc
