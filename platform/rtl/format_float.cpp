#include "platform/rtl/format_float.h"

#include "platform/rtl/c_locale.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace rtl {
namespace {

struct FloatPattern {
    int minIntegerDigits = 0;  // placeholders from the leftmost integer '0' to the point
    int decimals = 0;          // placeholders after the point
    int forcedDecimals = 0;    // decimals up to the rightmost '0' after the point
};

FloatPattern ParsePattern(const QString& pattern)
{
    const auto invalid = [&pattern] {
        return EConvertError(QStringLiteral("Format '%1' incorrect ou incompatible avec l'argument").arg(pattern));
    };
    FloatPattern parsed;
    bool afterPoint = false;
    int integerPlaceholders = 0;
    int leftmostZero = -1;
    for (const QChar ch : pattern) {
        if (ch == QLatin1Char('.')) {
            if (afterPoint)
                throw invalid();
            afterPoint = true;
        } else if (ch == QLatin1Char('0') || ch == QLatin1Char('#')) {
            if (!afterPoint) {
                if (ch == QLatin1Char('0') && leftmostZero < 0)
                    leftmostZero = integerPlaceholders;
                ++integerPlaceholders;
            } else {
                ++parsed.decimals;
                if (ch == QLatin1Char('0'))
                    parsed.forcedDecimals = parsed.decimals;
            }
        } else {
            throw invalid();
        }
    }
    if (integerPlaceholders + parsed.decimals == 0)
        throw invalid();
    parsed.minIntegerDigits = leftmostZero < 0 ? 0 : integerPlaceholders - leftmostZero;
    return parsed;
}

struct RoundedDigits {
    bool negative = false;
    std::string integer;   // without sign, may have leading zeros
    std::string fraction;  // exactly the asked number of decimals
};

// The value's decimal digits rounded at `decimals` places, half away from zero. printf gives the
// digits; its own rounding (ties to even) happens far beyond the place rounded here: a long
// double that is not exactly on a tie lies at least about 10^-(2*decimals + 40) away from it, so
// 2*decimals + 64 digits tell the tie and both sides of it apart.
RoundedDigits RoundAtDecimals(long double value, int decimals)
{
    const int precision = 2 * decimals + 64;
    std::string text;
    {
        CNumericLocaleScope cLocale;
        const int length = std::snprintf(nullptr, 0, "%.*Lf", precision, value);
        if (length < 0)
            throw EOutOfResources(QStringLiteral("Mémoire insuffisante"));
        text.resize(static_cast<std::size_t>(length) + 1);
        std::snprintf(text.data(), text.size(), "%.*Lf", precision, value);
        text.resize(static_cast<std::size_t>(length));
    }
    RoundedDigits digits;
    std::size_t start = 0;
    if (text[0] == '-') {
        digits.negative = true;
        start = 1;
    }
    const std::size_t point = text.find('.', start);
    digits.integer = text.substr(start, point - start);
    digits.fraction = text.substr(point + 1, static_cast<std::size_t>(decimals));
    const char next = text[point + 1 + static_cast<std::size_t>(decimals)];
    if (next >= '5') {
        std::string all = digits.integer + digits.fraction;
        std::size_t i = all.size();
        while (i > 0 && all[i - 1] == '9')
            all[--i] = '0';
        if (i == 0)
            all.insert(all.begin(), '1');
        else
            ++all[i - 1];
        digits.integer = all.substr(0, all.size() - digits.fraction.size());
        digits.fraction = all.substr(all.size() - digits.fraction.size());
    }
    return digits;
}

}  // namespace

QString FormatFloat(const QString& pattern, long double value)
{
    const FloatPattern parsed = ParsePattern(pattern);
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    RoundedDigits digits = RoundAtDecimals(value, parsed.decimals);
    const bool zero = digits.integer.find_first_not_of('0') == std::string::npos
                      && digits.fraction.find_first_not_of('0') == std::string::npos;

    std::string integer = digits.integer.substr(std::min(digits.integer.find_first_not_of('0'), digits.integer.size()));
    if (integer.size() < static_cast<std::size_t>(parsed.minIntegerDigits))
        integer.insert(0, static_cast<std::size_t>(parsed.minIntegerDigits) - integer.size(), '0');
    std::string& fraction = digits.fraction;
    while (fraction.size() > static_cast<std::size_t>(parsed.forcedDecimals) && fraction.back() == '0')
        fraction.pop_back();

    QString result;
    if (digits.negative && !zero)
        result += QLatin1Char('-');
    result += QLatin1String(integer.data(), static_cast<qsizetype>(integer.size()));
    if (!fraction.empty()) {
        result += FormatSettings().DecimalSeparator;
        result += QLatin1String(fraction.data(), static_cast<qsizetype>(fraction.size()));
    }
    return result;
}

}  // namespace rtl
