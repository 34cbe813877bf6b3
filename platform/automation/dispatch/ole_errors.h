#pragma once
// The automation layer's errors.
// - EOleError: a member that the object does not have ("Méthode '%s' non supportée par l'objet
//   Automation", the name as it was called), and the base of the two others.
// - EOleSysError: a failure code without a description: the code's message (system_messages.h),
//   for instance "Chaîne de classe non valide." for a program identifier that is not registered,
//   or "Erreur OLE %.8x" (eight lower-case hex digits) for a code without a message.
// - EOleException: an error that the server reported with a description; that description is
//   the message (the code's, as above, when the description is empty).

#include "platform/automation/dispatch/hresult.h"
#include "platform/rtl/exceptions.h"

#include <QString>

namespace ole {

class EOleError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

class EOleSysError : public EOleError {
public:
    explicit EOleSysError(HResult code);
    HResult ErrorCode() const noexcept { return code_; }

private:
    HResult code_;
};

class EOleException : public EOleError {
public:
    EOleException(const QString& description, HResult code, QString source);
    HResult ErrorCode() const noexcept { return code_; }
    const QString& Source() const noexcept { return source_; }

private:
    HResult code_;
    QString source_;
};

// The code's message, or "Erreur OLE 80040154" for a code without one.
QString OleErrorText(HResult code);
// "Méthode 'Nom' non supportée par l'objet Automation".
QString UnknownMemberText(const QString& name);

}  // namespace ole
