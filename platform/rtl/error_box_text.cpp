/*
 * Adds the closing point by character code: "?" gets one, "!" none.
 */
#include "platform/rtl/error_box_text.h"

namespace rtl {

QString ErrorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

}  // namespace rtl
