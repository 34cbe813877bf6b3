/*
 * Builds the French sentences shown when LibreOffice Calc cannot be started, stops answering or
 * reports an error. Each function fills a fixed sentence and keeps no state; OfficeErrorText alone
 * passes a given text through.
 */
#include "platform/spreadsheet/calc_texts.h"

namespace calc {

QString StartFailedText(const QString& reason)
{
    return QStringLiteral("LibreOffice Calc n'a pas pu être démarré : %1").arg(reason);
}

QString StartEndedText(int exitCode)
{
    return QStringLiteral("LibreOffice Calc s'est arrêté pendant son démarrage (code %1).").arg(exitCode);
}

QString StartTimeoutText(int seconds)
{
    return QStringLiteral("LibreOffice Calc n'a pas répondu dans les %1 s qui ont suivi son démarrage.").arg(seconds);
}

QString HungText(int seconds)
{
    return QStringLiteral("LibreOffice Calc ne répond plus : il a été arrêté après %1 s d'attente.").arg(seconds);
}

QString LinkLostText()
{
    return QStringLiteral("La liaison avec LibreOffice Calc est rompue : le classeur ou LibreOffice a été fermé.");
}

QString NoWorkbookText() { return QStringLiteral("Aucun classeur n'est ouvert dans LibreOffice Calc."); }

QString CellOutsideSheetText(int row, int column)
{
    // The chained calls fill the lowest marker first: row takes %1, then column takes %2.
    return QStringLiteral("La cellule (%1, %2) est hors de la feuille.").arg(row).arg(column);
}

QString OfficeErrorText(const QString& message)
{
    // A message of spaces alone counts as empty; any other is returned untrimmed.
    if (message.trimmed().isEmpty())
        return QStringLiteral("LibreOffice Calc a signalé une erreur.");
    return message;
}

}  // namespace calc
