#include "app/form1.h"

#include "platform/window/application.h"

#include <vector>

namespace orvanel {

std::unique_ptr<vcl::TBitmap> TForm1::BmpEffetGris(vcl::TBitmap& source)
{
    source.SetHandleType(vcl::TBitmapHandleType::bmDIB);
    source.SetPixelFormat(vcl::TPixelFormat::pf24bit);
    auto grey = std::make_unique<vcl::TBitmap>();
    grey->Assign(source);

    const int height = source.Height();
    const int width = source.Width();
    std::vector<const std::uint8_t*> sourceRows(std::size_t(std::max(height, 0)));
    std::vector<std::uint8_t*> greyRows(std::size_t(std::max(grey->Height(), 0)));
    for (int row = 0; row < height; ++row) {
        sourceRows[std::size_t(row)] = source.ScanLine(row);
        greyRows[std::size_t(row)] = grey->ScanLine(row);
    }

    for (int row = 0; row < height; ++row) {
        const std::uint8_t* in = sourceRows[std::size_t(row)];
        std::uint8_t* out = greyRows[std::size_t(row)];
        for (int column = 0; column < width; ++column, in += 3, out += 3) {
            // The plain mean of blue, green and red, rounded down: no channel weighs more.
            const std::uint8_t level = std::uint8_t((in[0] + in[1] + in[2]) / 3);
            out[0] = out[1] = out[2] = level;
        }
        // The window stays responsive through a long conversion, one message pass per row.
        vcl::Application->ProcessMessages();
    }
    return grey;
}

}  // namespace orvanel
