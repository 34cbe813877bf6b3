#include "app/openurl.h"

#include "platform/shell/shell_execute.h"
#include "platform/window/application.h"

#include <QByteArray>
#include <cstring>

namespace orvanel {

bool openurl(QString address)
{
    QString lower = address;
    for (QChar& ch : lower) {
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
            ch = QChar(ch.unicode() + ('a' - 'A'));
    }
    if (!lower.contains(QLatin1String("http://")))
        address = QStringLiteral("http://") + address;

    // The address goes to the shell through a buffer of kMaxAddressBytes and its ending zero. A
    // longer one is refused rather than cut: a cut address is another address, and the browser
    // would open a page the user never asked for. A zero inside would cut it the same way.
    const QByteArray bytes = address.toUtf8();
    if (bytes.size() > kMaxAddressBytes || bytes.contains('\0'))
        return false;
    char buffer[kMaxAddressBytes + 1];
    std::memcpy(buffer, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    buffer[bytes.size()] = '\0';

    const std::uintptr_t result =
        shell::ShellExecuteA(vcl::Application->Handle(), "open", buffer, nullptr, nullptr, shell::SW_SHOW);
    return result > 32;
}

}  // namespace orvanel
