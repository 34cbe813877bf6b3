#include "platform/automation/dispatch/ole_errors.h"

#include "platform/automation/dispatch/system_messages.h"

#include <utility>

namespace ole {

QString OleErrorText(HResult code)
{
    const QString message = SystemMessage(code);
    if (!message.isEmpty())
        return message;
    return QString::asprintf("Erreur OLE %.8x", static_cast<unsigned>(code));
}

QString UnknownMemberText(const QString& name)
{
    return QStringLiteral("Méthode '%1' non supportée par l'objet Automation").arg(name);
}

EOleSysError::EOleSysError(HResult code) : EOleError(OleErrorText(code)), code_(code) {}

EOleException::EOleException(const QString& description, HResult code, QString source)
    // A server that reports an error without saying what it is still gets a message to show.
    : EOleError(description.isEmpty() ? OleErrorText(code) : description),
      code_(code),
      source_(std::move(source))
{
}

}  // namespace ole
