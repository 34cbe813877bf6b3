/*
 * Holds the one process-wide settings object, made at the first call, and fills its decimal
 * separator from the C library's locale.
 */
#include "platform/rtl/format_settings.h"

#include <QString>
#include <clocale>

namespace rtl {

TFormatSettings& FormatSettings()
{
    static TFormatSettings settings;
    return settings;
}

void InitFormatSettings()
{
    const std::lconv* conventions = std::localeconv();
    QChar separator = QLatin1Char('.');
    if (conventions != nullptr && conventions->decimal_point != nullptr) {
        const QString text = QString::fromLocal8Bit(conventions->decimal_point);
        // An empty or longer separator leaves the '.' set above.
        if (text.size() == 1)
            separator = text.front();
    }
    FormatSettings().DecimalSeparator = separator;
}

}  // namespace rtl
