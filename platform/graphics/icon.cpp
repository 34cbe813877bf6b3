#include "platform/graphics/icon.h"

#include "platform/graphics/file_stream.h"
#include "platform/graphics/little_endian_reader.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace vcl {
namespace {

constexpr int kDirectoryAt = 6;
constexpr int kEntrySize = 16;

// Reads that refuse anything outside the file.
class Bytes : public LittleEndianReader {
public:
    explicit Bytes(const QByteArray& bytes) : LittleEndianReader(bytes, QStringLiteral("Image icône incorrecte")) {}
};

struct Entry {
    int width = 0;
    int height = 0;
    int bits = 0;
    std::int64_t size = 0;
    std::int64_t offset = 0;
};

Entry ReadEntry(const Bytes& file, int index)
{
    const std::int64_t at = kDirectoryAt + std::int64_t(kEntrySize) * index;
    Entry entry;
    entry.width = file.U8(at) == 0 ? 256 : file.U8(at);
    entry.height = file.U8(at + 1) == 0 ? 256 : file.U8(at + 1);
    entry.bits = file.U16(at + 6);
    entry.size = file.U32(at + 8);
    entry.offset = file.U32(at + 12);
    if (entry.size == 0)
        file.Refuse();
    file.At(entry.offset, entry.size);
    return entry;
}

// Qt's reader takes the image's bytes from the offset onwards; handing it a file of that one image
// keeps it to the bytes checked here.
QByteArray SingleImageFile(const Bytes& file, const Entry& entry, int index)
{
    QByteArray single;
    single.reserve(qsizetype(kDirectoryAt + kEntrySize + entry.size));
    single.append(reinterpret_cast<const char*>(file.At(0, 4)), 4);
    single.append("\x01\x00", 2);
    const std::int64_t at = kDirectoryAt + std::int64_t(kEntrySize) * index;
    single.append(reinterpret_cast<const char*>(file.At(at, 12)), 12);
    const int offset = kDirectoryAt + kEntrySize;
    const char offsetBytes[4] = {char(offset), 0, 0, 0};
    single.append(offsetBytes, 4);
    single.append(reinterpret_cast<const char*>(file.At(entry.offset, entry.size)), qsizetype(entry.size));
    return single;
}

QImage DecodeIcon(const QByteArray& bytes)
{
    const Bytes file(bytes);
    const int count = file.U16(4);
    if (file.U16(0) != 0 || file.U16(2) != 1 || count < 1)
        file.Refuse();
    file.At(kDirectoryAt, std::int64_t(kEntrySize) * count);

    int best = 0;
    Entry chosen;
    for (int i = 0; i < count; ++i) {
        const Entry entry = ReadEntry(file, i);
        const std::int64_t area = std::int64_t(entry.width) * entry.height;
        const std::int64_t chosenArea = std::int64_t(chosen.width) * chosen.height;
        if (i == 0 || area > chosenArea || (area == chosenArea && entry.bits > chosen.bits)) {
            best = i;
            chosen = entry;
        }
    }

    QByteArray single = SingleImageFile(file, chosen, best);
    QBuffer buffer(&single);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    reader.setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)));
    QImage image = reader.read();
    if (image.isNull() || image.width() > kMaxPictureSide || image.height() > kMaxPictureSide)
        file.Refuse();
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
