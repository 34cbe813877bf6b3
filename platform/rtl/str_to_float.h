#pragma once
// StrToFloat: a text read as a number, as the platform reads it.
//
// Contract: the text is, exactly:
//   blanks* [sign] digits-with-one-optional-separator [exponent] blanks*
// - blanks are the character of code 32 only; sign is '+' or '-';
// - the separator is FormatSettings().DecimalSeparator and no other character ("5.5" is refused
//   when the separator is ','); at least one digit in all, before or after it;
// - exponent: 'E' or 'e', an optional sign, one or more digits.
// The value is the nearest long double. Anything else (the empty text included), and a value
// beyond the long double range, raises rtl::EConvertError
// "'<text>' n'est pas une valeur en virgule flottante correcte", the text as given.

#include <QString>

namespace rtl {

long double StrToFloat(const QString& text);

}  // namespace rtl
