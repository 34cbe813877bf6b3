// Fuzz target of the icon reader: any bytes either give an icon to show or raise one of the
// library's errors.
#include "platform/graphics/icon.h"
#include "platform/rtl/exceptions.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        vcl::TIcon icon;
        icon.LoadFromBytes(bytes);
    } catch (const rtl::Exception&) {
    }
    return 0;
}
