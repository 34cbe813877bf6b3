#include "platform/graphics/icon.h"

#include "platform/graphics/file_stream.h"
#include "platform/rtl/exceptions.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace vcl {
namespace {

constexpr int kDirectoryAt = 6;
constexpr int kEntrySize = 16;

[[noreturn]] void Invalid() { throw rtl::EInvalidGraphic(QStringLiteral("Image icône incorrecte")); }

std::uint32_t Le(const QByteArray& bytes, std::int64_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | std::uint8_t(bytes.constData()[at + i]);
    return value;
}

struct Entry {
    int width = 0;
    int height = 0;
    int bits = 0;
    std::int64_t size = 0;
    std::int64_t offset = 0;
};

Entry ReadEntry(const QByteArray& bytes, int index)
{
    const std::int64_t at = kDirectoryAt + std::int64_t(kEntrySize) * index;
    Entry entry;
    entry.width = int(Le(bytes, at, 1)) == 0 ? 256 : int(Le(bytes, at, 1));
    entry.height = int(Le(bytes, at + 1, 1)) == 0 ? 256 : int(Le(bytes, at + 1, 1));
    entry.bits = int(Le(bytes, at + 6, 2));
    entry.size = Le(bytes, at + 8, 4);
    entry.offset = Le(bytes, at + 12, 4);
    if (entry.size == 0 || entry.offset > bytes.size() || entry.size > bytes.size() - entry.offset)
        Invalid();
    return entry;
}

// Qt's reader takes the image's bytes from the offset onwards; handing it a file of that one image
// keeps it to the bytes checked here.
QByteArray SingleImageFile(const QByteArray& bytes, const Entry& entry, int index)
{
    QByteArray single;
    single.reserve(int(kDirectoryAt + kEntrySize + entry.size));
    single.append(bytes.constData(), 4);
    single.append("\x01\x00", 2);
    const std::int64_t at = kDirectoryAt + std::int64_t(kEntrySize) * index;
    single.append(bytes.constData() + at, 12);
    const int offset = kDirectoryAt + kEntrySize;
    const char offsetBytes[4] = {char(offset), 0, 0, 0};
    single.append(offsetBytes, 4);
    single.append(bytes.constData() + entry.offset, int(entry.size));
    return single;
}

QImage DecodeIcon(const QByteArray& bytes)
{
    if (bytes.size() < kDirectoryAt)
        Invalid();
    const int count = int(Le(bytes, 4, 2));
    if (Le(bytes, 0, 2) != 0 || Le(bytes, 2, 2) != 1 || count < 1)
        Invalid();
    if (kDirectoryAt + std::int64_t(kEntrySize) * count > bytes.size())
        Invalid();

    int best = 0;
    Entry chosen;
    for (int i = 0; i < count; ++i) {
        const Entry entry = ReadEntry(bytes, i);
        const std::int64_t area = std::int64_t(entry.width) * entry.height;
        const std::int64_t chosenArea = std::int64_t(chosen.width) * chosen.height;
        if (i == 0 || area > chosenArea || (area == chosenArea && entry.bits > chosen.bits)) {
            best = i;
            chosen = entry;
        }
    }

    QByteArray single = SingleImageFile(bytes, chosen, best);
    QBuffer buffer(&single);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    reader.setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)));
    QImage image = reader.read();
    if (image.isNull() || image.width() > kMaxPictureSide || image.height() > kMaxPictureSide)
        Invalid();
    return image;
}

}  // namespace

void TIcon::LoadFromFile(const QString& path) { LoadFromBytes(ReadWholeFile(path)); }

void TIcon::LoadFromBytes(const QByteArray& bytes) { image_ = DecodeIcon(bytes); }

void TIcon::Draw(QPainter& painter, int x, int y) const
{
    if (!image_.isNull())
        painter.drawImage(x, y, image_);
}

std::unique_ptr<TGraphic> TIcon::Clone() const { return std::make_unique<TIcon>(*this); }

}  // namespace vcl
