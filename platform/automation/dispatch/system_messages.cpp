#include "platform/automation/dispatch/system_messages.h"

namespace ole {

QString SystemMessage(HResult code)
{
    switch (code) {
    case E_UNEXPECTED: return QStringLiteral("Défaillance irrémédiable.");
    case E_NOINTERFACE: return QStringLiteral("Interface non prise en charge.");
    case E_FAIL: return QStringLiteral("Erreur non spécifiée.");
    case E_OUTOFMEMORY: return QStringLiteral("Mémoire insuffisante pour terminer cette opération.");
    case E_INVALIDARG: return QStringLiteral("Paramètre incorrect.");
    case DISP_E_MEMBERNOTFOUND: return QStringLiteral("Membre introuvable.");
    case DISP_E_TYPEMISMATCH: return QStringLiteral("Le type ne correspond pas.");
    case DISP_E_UNKNOWNNAME: return QStringLiteral("Nom inconnu.");
    case DISP_E_EXCEPTION: return QStringLiteral("Une exception s'est produite.");
    case DISP_E_BADPARAMCOUNT: return QStringLiteral("Nombre de paramètres non valide.");
    case CO_E_CLASSSTRING: return QStringLiteral("Chaîne de classe non valide.");
    // The one application that a server of this layer drives: the spreadsheet's.
    case CO_E_APPNOTFOUND:
        return QStringLiteral("LibreOffice Calc, qui reçoit l'export, n'est pas installé : installez LibreOffice "
                              "Calc (paquet Debian libreoffice-calc).");
    default: return QString();
    }
}

}  // namespace ole
