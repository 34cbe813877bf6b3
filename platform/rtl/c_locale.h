#pragma once
// Runs the C library's number conversions (printf, strtold) under the "C" locale on the calling
// thread, whatever LC_NUMERIC the program has set, so that the point is always '.'.

#include <clocale>
#include <locale.h>

namespace rtl {

class CNumericLocaleScope {
public:
    CNumericLocaleScope();
    ~CNumericLocaleScope();
    CNumericLocaleScope(const CNumericLocaleScope&) = delete;
    CNumericLocaleScope& operator=(const CNumericLocaleScope&) = delete;

private:
    locale_t previous_;
};

}  // namespace rtl
