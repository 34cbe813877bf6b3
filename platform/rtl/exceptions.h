#pragma once
// The run-time library's exception classes. Every error that a handler raises derives from
// Exception and carries the text that the application's error box shows; the class tells
// what kind of failure it was, as the platform's own exception classes do.

#include <QByteArray>
#include <QString>
#include <exception>

namespace rtl {

class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

#define RTL_EXCEPTION(Name, Base)                 \
    class Name : public Base {                    \
    public:                                       \
        using Base::Base;                         \
    }

RTL_EXCEPTION(EConvertError, Exception);      // a text that is not a number
RTL_EXCEPTION(EMathError, Exception);
RTL_EXCEPTION(EOverflow, EMathError);         // "Débordement en virgule flottante"
RTL_EXCEPTION(EInvalidOp, EMathError);        // "Opération en virgule flottante incorrecte"
RTL_EXCEPTION(EInvalidOperation, Exception);  // an operation that the object's state forbids
RTL_EXCEPTION(EOutOfResources, Exception);    // memory or system resources exhausted
RTL_EXCEPTION(EStreamError, Exception);
RTL_EXCEPTION(EFOpenError, EStreamError);     // a file that cannot be opened
RTL_EXCEPTION(EReadError, EStreamError);      // "Erreur de lecture du flux"
RTL_EXCEPTION(EResNotFound, Exception);       // "Ressource %s non trouvée"
RTL_EXCEPTION(EInvalidGraphic, Exception);    // a picture file of an unknown or broken format
RTL_EXCEPTION(EJPEG, EInvalidGraphic);        // "Erreur JPEG #%d"

#undef RTL_EXCEPTION

}  // namespace rtl
