#pragma once
// Puts the C library's LC_NUMERIC on a locale whose decimal point is ',' (French), so that a test
// can check that number conversions do not follow it. When the machine has no such locale, one is
// compiled into a temporary folder with localedef. False when neither works (the test skips).

bool UseCommaNumericLocale();
