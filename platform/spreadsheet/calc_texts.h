#pragma once
// The texts of the errors that the spreadsheet server reports (they reach the error box).

#include <QString>

namespace calc {

QString StartFailedText(const QString& reason);
QString StartEndedText(int exitCode);
QString StartTimeoutText(int seconds);
QString HungText(int seconds);
QString LinkLostText();
QString NoWorkbookText();
QString CellOutsideSheetText(int row, int column);
// An error that LibreOffice reported, with its own message.
QString OfficeErrorText(const QString& message);

}  // namespace calc
