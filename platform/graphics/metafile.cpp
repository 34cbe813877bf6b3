#include "platform/graphics/metafile.h"

#include "platform/graphics/file_stream.h"
#include "platform/graphics/little_endian_reader.h"

#include <QPainter>

namespace vcl {
namespace {

constexpr std::uint32_t kEmfHeaderRecord = 1;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::int64_t kEmfHeaderSize = 88;
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::int64_t kPlaceableSize = 22;
constexpr std::int64_t kWmfHeaderSize = 18;
constexpr int kScreenPixelsPerInch = 96;

// Reads that refuse anything outside the file.
class Bytes : public LittleEndianReader {
public:
    explicit Bytes(const QByteArray& bytes) : LittleEndianReader(bytes, QStringLiteral("MetaFichier incorrect")) {}
};

struct Size {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// Rounded to the nearest pixel.
std::int64_t Scale(std::int64_t length, std::int64_t numerator, std::int64_t denominator)
{
    return (length * numerator + denominator / 2) / denominator;
}

Size EnhancedSize(const Bytes& file)
{
    const std::int64_t recordSize = file.U32(4);
    const std::int64_t fileSize = file.U32(48);
    if (file.U32(40) != kEmfSignature || recordSize < kEmfHeaderSize || recordSize % 4 != 0
        || recordSize > fileSize || fileSize > file.Size())
        file.Refuse();
    // The frame is in 0.01 mm, inclusive; the bounds are in device pixels, inclusive.
    const std::int64_t frameLeft = file.I32(24), frameTop = file.I32(28);
    const std::int64_t frameRight = file.I32(32), frameBottom = file.I32(36);
    if (frameRight > frameLeft && frameBottom > frameTop)
        return {Scale(frameRight - frameLeft, kScreenPixelsPerInch, 2540),
                Scale(frameBottom - frameTop, kScreenPixelsPerInch, 2540)};
    const std::int64_t left = file.I32(8), top = file.I32(12), right = file.I32(16), bottom = file.I32(20);
    if (right >= left && bottom >= top)
        return {right - left + 1, bottom - top + 1};
    return {};
}

void CheckStandardHeader(const Bytes& file, std::int64_t at)
{
    const std::uint16_t type = file.U16(at);
    if ((type != 1 && type != 2) || file.U16(at + 2) != kWmfHeaderSize / 2 || at + kWmfHeaderSize > file.Size())
        file.Refuse();
}

Size PlaceableSize(const Bytes& file)
{
    const std::int64_t left = file.I16(6), top = file.I16(8), right = file.I16(10), bottom = file.I16(12);
    const std::int64_t unitsPerInch = file.U16(14);
    if (unitsPerInch == 0 || right < left || bottom < top)
        file.Refuse();
    CheckStandardHeader(file, kPlaceableSize);
    return {Scale(right - left, kScreenPixelsPerInch, unitsPerInch), Scale(bottom - top, kScreenPixelsPerInch, unitsPerInch)};
}

}  // namespace

void TMetafile::LoadFromFile(const QString& path) { LoadFromBytes(ReadWholeFile(path)); }

void TMetafile::LoadFromBytes(const QByteArray& bytes)
{
    const Bytes file(bytes);
    if (file.Size() < 4)
        file.Refuse();
    Size size;
    bool enhanced = false;
    if (file.U32(0) == kPlaceableKey) {
        size = PlaceableSize(file);
    } else if (file.U32(0) == kEmfHeaderRecord) {
        size = EnhancedSize(file);
        enhanced = true;
    } else {
        CheckStandardHeader(file, 0);
    }
    if (size.width > kMaxPictureSide || size.height > kMaxPictureSide)
        file.Refuse();
    width_ = int(size.width);
    height_ = int(size.height);
    enhanced_ = enhanced;
}

void TMetafile::Draw(QPainter& painter, int x, int y) const
{
    if (Empty())
        return;
    painter.save();
    painter.fillRect(x, y, width_, height_, Qt::white);
    painter.setPen(QPen(Qt::gray, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(x, y, width_ - 1, height_ - 1);
    painter.restore();
}

std::unique_ptr<TGraphic> TMetafile::Clone() const { return std::make_unique<TMetafile>(*this); }

}  // namespace vcl
