#pragma once
// The process-wide number format settings, as the platform keeps them for its formatting and
// parsing functions. Only the decimal separator is kept: no thousands separator is ever written.

#include <QChar>

namespace rtl {

struct TFormatSettings {
    QChar DecimalSeparator = QLatin1Char('.');
};

// The settings that FormatFloat and StrToFloat use. One object for the whole process; a test may
// set its fields directly.
TFormatSettings& FormatSettings();

// Reads the decimal separator from the C library's LC_NUMERIC (localeconv()), which must already
// follow the user's locale (setlocale(LC_ALL, ""), done when the Qt application is made). A
// locale whose separator is not a single character keeps '.'.
void InitFormatSettings();

}  // namespace rtl
