#include "app/form1.h"

#include "platform/window/application.h"

#include <QColorSpace>
#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace orvanel {
namespace {

// What Assign(source) makes: a bitmap of the source's size, format and properties, except that
// its pixel bytes are left to be written, since the conversion overwrites every one of them.
std::unique_ptr<vcl::TBitmap> ShapedLike(const vcl::TBitmap& source)
{
    const QImage& pixels = source.Image();
    QImage image = vcl::AllocateImage(source.Width(), source.Height(), pixels.format());
    if (!image.isNull()) {
        image.setDotsPerMeterX(pixels.dotsPerMeterX());
        image.setDotsPerMeterY(pixels.dotsPerMeterY());
        image.setOffset(pixels.offset());
        image.setDevicePixelRatio(pixels.devicePixelRatio());
        image.setColorSpace(pixels.colorSpace());
        for (const QString& key : pixels.textKeys())
            image.setText(key, pixels.text(key));
    }
    auto bitmap = std::make_unique<vcl::TBitmap>(std::move(image), source.PixelFormat());
    bitmap->SetHandleType(source.HandleType());
    bitmap->SetTransparent(source.Transparent());
    return bitmap;
}

// One row of 24-bit pixels turned grey. Each pixel is on its own, so the compiler may convert
// several at once; the AVX2 clone does, with the same whole-number arithmetic.
__attribute__((target_clones("avx2", "default"))) void GreyRow(const std::uint8_t* in, std::uint8_t* out, int width)
{
    for (int column = 0; column < width; ++column, in += 3, out += 3) {
        // The plain mean of blue, green and red, rounded down: no channel weighs more.
        const std::uint8_t level = std::uint8_t((in[0] + in[1] + in[2]) / 3);
        out[0] = out[1] = out[2] = level;
    }
}

// The rows of one conversion, handed out one at a time, in order, to whichever thread asks.
class RowQueue {
public:
    RowQueue(const std::vector<const std::uint8_t*>& in, const std::vector<std::uint8_t*>& out, int width, std::size_t padding)
        : in_(in), out_(out), width_(width), padding_(padding)
    {
    }

    // Converts the next row nobody has taken; false when every row has been taken.
    bool ConvertNext()
    {
        const std::size_t row = next_.fetch_add(1, std::memory_order_relaxed);
        if (row >= in_.size())
            return false;
        GreyRow(in_[row], out_[row], width_);
        // The bytes after a row's last pixel belong to no pixel; they are the source's, as in a copy.
        std::memcpy(out_[row] + 3 * std::size_t(width_), in_[row] + 3 * std::size_t(width_), padding_);
        return true;
    }

private:
    const std::vector<const std::uint8_t*>& in_;
    const std::vector<std::uint8_t*>& out_;
    const int width_;
    const std::size_t padding_;
    std::atomic<std::size_t> next_{0};
};

// Threads that help with a large picture's rows; joined before the conversion returns, however
// it ends. A small picture is converted faster than a thread starts.
class Helpers {
public:
    Helpers(RowQueue& rows, std::int64_t pixels)
    {
        constexpr std::int64_t kPixelsWorthHelp = 2'000'000;
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned count = pixels < kPixelsWorthHelp || cores < 2 ? 0 : std::min(cores - 1, 3u);
        threads_.reserve(count);
        try {
            for (unsigned i = 0; i < count; ++i)
                threads_.emplace_back([&rows] {
                    while (rows.ConvertNext()) {
                    }
                });
        } catch (const std::system_error&) {
            // No more threads to be had: the rows left are converted by those started, or by the
            // converting thread itself.
        }
    }
    ~Helpers()
    {
        for (std::thread& thread : threads_)
            thread.join();
    }
    Helpers(const Helpers&) = delete;
    Helpers& operator=(const Helpers&) = delete;

private:
    std::vector<std::thread> threads_;
};

}  // namespace

std::unique_ptr<vcl::TBitmap> TForm1::BmpEffetGris(vcl::TBitmap& source)
{
    source.SetHandleType(vcl::TBitmapHandleType::bmDIB);
    source.SetPixelFormat(vcl::TPixelFormat::pf24bit);
    std::unique_ptr<vcl::TBitmap> grey = ShapedLike(source);

    // The source is only read from here on: its pixels stay shared with whoever shares them.
    const vcl::TBitmap& colour = source;
    const int height = colour.Height();
    const int width = colour.Width();
    std::vector<const std::uint8_t*> sourceRows(std::size_t(std::max(height, 0)));
    std::vector<std::uint8_t*> greyRows(std::size_t(std::max(grey->Height(), 0)));
    for (int row = 0; row < height; ++row) {
        sourceRows[std::size_t(row)] = colour.ScanLine(row);
        greyRows[std::size_t(row)] = grey->ScanLine(row);
    }

    // Nothing sees the grey rows before the conversion returns, and the handlers that the message
    // passes run only read the source; so helper threads may convert rows ahead of the passes.
    // This thread converts at least one row before each pass: the rows are done in order, row r
    // at the latest before pass r, as when it works alone.
    const std::size_t rowBytes = std::size_t(colour.Image().bytesPerLine());
    RowQueue rows(sourceRows, greyRows, width, rowBytes - std::min(3 * std::size_t(std::max(width, 0)), rowBytes));
    {
        const Helpers helpers(rows, std::int64_t(width) * height);
        for (int row = 0; row < height; ++row) {
            rows.ConvertNext();
            // The window stays responsive through a long conversion, one message pass per row.
            vcl::Application->ProcessMessages();
        }
    }
    return grey;
}

}  // namespace orvanel
