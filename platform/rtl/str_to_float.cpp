#include "platform/rtl/str_to_float.h"

#include "platform/rtl/c_locale.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format_settings.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace rtl {
namespace {

bool IsDigit(QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); }

// The number in the C library's own syntax ('.' as the point), or nothing when the text does not
// follow the grammar.
std::optional<std::string> ToCSyntax(const QString& text, QChar separator)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < size && text[i] == QLatin1Char(' '))
            ++i;
    };
    std::string c;
    skipBlanks();
    if (i < size && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        c += static_cast<char>(text[i++].unicode());
    bool digits = false;
    bool point = false;
    for (; i < size; ++i) {
        if (IsDigit(text[i])) {
            digits = true;
            c += static_cast<char>(text[i].unicode());
        } else if (text[i] == separator && !point) {
            point = true;
            c += '.';
        } else {
            break;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < size && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        c += 'e';
        ++i;
        if (i < size && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            c += static_cast<char>(text[i++].unicode());
        const qsizetype exponentStart = i;
        for (; i < size && IsDigit(text[i]); ++i)
            c += static_cast<char>(text[i].unicode());
        if (i == exponentStart)
            return std::nullopt;
    }
    skipBlanks();
    if (i != size)
        return std::nullopt;
    return c;
}

}  // namespace

long double StrToFloat(const QString& text)
{
    const auto invalid = [&text] {
        return EConvertError(QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte").arg(text));
    };
    const std::optional<std::string> c = ToCSyntax(text, FormatSettings().DecimalSeparator);
    if (!c)
        throw invalid();
    long double value;
    char* end = nullptr;
    {
        CNumericLocaleScope cLocale;
        value = std::strtold(c->c_str(), &end);
    }
    // The grammar checked above is a subset of strtold's, so it reads the whole text; an
    // infinity can only mean a value beyond the range. A value too small for the range reads as
    // its nearest long double (zero or a subnormal), as it should.
    if (end != c->c_str() + c->size() || std::isinf(value))
        throw invalid();
    return value;
}

}  // namespace rtl
