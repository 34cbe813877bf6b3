#pragma once
// Opening the maker's web page and the help page with the desktop's programs.

#include <QString>

namespace orvanel {

// The maker's web page, without a scheme (openurl adds "http://").
inline constexpr char kMakerWebPage[] = "www.example.org/orvanel";

// The longest address openurl hands over, in UTF-8 bytes, "http://" included.
inline constexpr int kMaxAddressBytes = 255;

// Opens an address in the user's web browser. When the address holds no "http://" (in any letter
// case, anywhere), "http://" is put in front of it as it is. True exactly when the shell reports
// success. An address longer than kMaxAddressBytes once so prefixed, or holding a zero
// character, is not opened (false) and the shell is not called.
bool openurl(QString address);

}  // namespace orvanel
