#include "platform/jpeg/jpeg_error.h"

#include "platform/rtl/exceptions.h"

#include <QString>
#include <jerror.h>

namespace jpeg {
namespace {

static_assert(JMSG_LASTMSGCODE < kErrTooManyScans, "kErrTooManyScans must not be a libjpeg message");

void JumpOnError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void CountWarnings(j_common_ptr cinfo, int level)
{
    // Negative levels are warnings; the others are trace messages, dropped here.
    if (level < 0)
        ++cinfo->err->num_warnings;
}

void PrintNothing(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* InitErrorManager(ErrorManager* manager)
{
    // jpeg_std_error fills in the default methods, so the replacements must come after it.
    jpeg_error_mgr* errors = jpeg_std_error(&manager->pub);
    errors->error_exit = JumpOnError;
    errors->emit_message = CountWarnings;
    errors->output_message = PrintNothing;
    return errors;
}

void RaiseJpegError(int code, int allowedScans)
{
    if (code == kErrTooManyScans)
        throw rtl::EJPEG(QStringLiteral("Erreur JPEG #%1 (image progressive de plus de %2 passes)")
                             .arg(code)
                             .arg(allowedScans));
    throw rtl::EJPEG(QStringLiteral("Erreur JPEG #%1").arg(code));
}

}  // namespace jpeg
