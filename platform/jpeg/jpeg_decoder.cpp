#include "platform/jpeg/jpeg_decoder.h"

#include "platform/graphics/graphics.h"
#include "platform/jpeg/jpeg_error.h"
#include "platform/jpeg/libjpeg_memory.h"
#include "platform/jpeg/scan_limit.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <jerror.h>

namespace jpeg {
namespace {

// Everything that libjpeg works on for one reading, as plain C data owned by the C++ caller, so
// that the guarded functions below keep nothing of their own across a longjmp.
struct DecodeSession {
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    ScanLimit progress;
    const unsigned char* data;
    unsigned long size;
    // The rows to decode and where they go (rows of at least 3 × width bytes, `stride` apart).
    JDIMENSION rows;
    unsigned char* out;
    std::size_t stride;
    // The size that the header gave; the decoding checks that it writes no more than this.
    JDIMENSION width;
    JDIMENSION height;
    int components;
    int progressive;
};

[[noreturn]] void Fail(DecodeSession* s, int code)
{
    s->cinfo.err->msg_code = code;
    s->cinfo.err->error_exit(reinterpret_cast<j_common_ptr>(&s->cinfo));
    std::abort();  // error_exit does not return
}

void OpenAndReadHeader(DecodeSession* s)
{
    jpeg_create_decompress(&s->cinfo);
    jpeg_mem_src(&s->cinfo, s->data, s->size);
    jpeg_read_header(&s->cinfo, TRUE);
    s->cinfo.mem->max_memory_to_use = LibjpegMemoryFor(&s->cinfo);
    InstallScanLimit(&s->progress, &s->cinfo);
}

bool IsCmyk(J_COLOR_SPACE space) { return space == JCS_CMYK || space == JCS_YCCK; }

// One row of CMYK as libjpeg gives it to blue, green, red bytes.
void CmykToBgr(const JSAMPLE* cmyk, unsigned char* bgr, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        // The share of light that each ink lets through, from 0 to 255.
        const unsigned c = inverted ? cmyk[0] : 255u - cmyk[0];
        const unsigned m = inverted ? cmyk[1] : 255u - cmyk[1];
        const unsigned y = inverted ? cmyk[2] : 255u - cmyk[2];
        const unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
        bgr[0] = static_cast<unsigned char>((y * k + 127) / 255);
        bgr[1] = static_cast<unsigned char>((m * k + 127) / 255);
        bgr[2] = static_cast<unsigned char>((c * k + 127) / 255);
    }
}

void DecodeRows(DecodeSession* s)
{
    OpenAndReadHeader(s);
    jpeg_decompress_struct* cinfo = &s->cinfo;
    if (cinfo->image_width != s->width || cinfo->image_height != s->height || s->rows > s->height)
        Fail(s, JERR_NOTIMPL);

    const bool cmyk = IsCmyk(cinfo->jpeg_color_space);
    cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(cinfo);
    if (cinfo->output_width != s->width || cinfo->output_height != s->height
        || cinfo->output_components != (cmyk ? 4 : 3))
        Fail(s, JERR_NOTIMPL);

    JSAMPARRAY cmykRow = nullptr;
    if (cmyk)
        cmykRow = cinfo->mem->alloc_sarray(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                           4 * s->width, 1);
    constexpr JDIMENSION kBatch = 16;
    JSAMPROW batch[kBatch];
    while (cinfo->output_scanline < s->rows) {
        const JDIMENSION row = cinfo->output_scanline;
        JDIMENSION got = 0;
        if (cmyk) {
            got = jpeg_read_scanlines(cinfo, cmykRow, 1);
            if (got == 1)
                CmykToBgr(cmykRow[0], s->out + row * s->stride, s->width, cinfo->saw_Adobe_marker);
        } else {
            const JDIMENSION count = std::min(kBatch, s->rows - row);
            for (JDIMENSION i = 0; i < count; ++i)
                batch[i] = s->out + (row + i) * s->stride;
            got = jpeg_read_scanlines(cinfo, batch, count);
        }
        if (got == 0)  // only a suspending data source gives no row; the memory source never does
            Fail(s, JERR_INPUT_EOF);
    }
    jpeg_abort_decompress(cinfo);
}

// The two guarded entry points: setjmp, then libjpeg. They return false after an error, whose
// message number is then in s->errors.pub.msg_code.
bool ReadHeaderGuarded(DecodeSession* s)
{
    s->cinfo.err = InitErrorManager(&s->errors);
    if (setjmp(s->errors.jump)) {
        jpeg_destroy_decompress(&s->cinfo);
        return false;
    }
    OpenAndReadHeader(s);
    s->width = s->cinfo.image_width;
    s->height = s->cinfo.image_height;
    s->components = s->cinfo.num_components;
    s->progressive = s->cinfo.progressive_mode;
    jpeg_destroy_decompress(&s->cinfo);
    return true;
}

bool DecodeRowsGuarded(DecodeSession* s)
{
    s->cinfo.err = InitErrorManager(&s->errors);
    if (setjmp(s->errors.jump)) {
        jpeg_destroy_decompress(&s->cinfo);
        return false;
    }
    DecodeRows(s);
    jpeg_destroy_decompress(&s->cinfo);
    return true;
}

void SetSource(DecodeSession* s, const QByteArray& bytes)
{
    s->data = reinterpret_cast<const unsigned char*>(bytes.constData());
    s->size = static_cast<unsigned long>(bytes.size());
}

}  // namespace

JpegHeader ReadJpegHeader(const QByteArray& bytes)
{
    DecodeSession session{};
    SetSource(&session, bytes);
    if (!ReadHeaderGuarded(&session))
        RaiseJpegError(session.errors.pub.msg_code);

    const std::int64_t width = session.width;
    const std::int64_t height = session.height;
    if (width > vcl::kMaxPictureSide || height > vcl::kMaxPictureSide || width * height > vcl::kMaxPicturePixels)
        throw rtl::EOutOfResources(
            QStringLiteral("Image JPEG trop grande : %1 × %2 pixels (au plus %3 pixels et %4 pixels par côté)")
                .arg(width)
                .arg(height)
                .arg(vcl::kMaxPicturePixels)
                .arg(vcl::kMaxPictureSide));

    JpegHeader header;
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    header.components = session.components;
    header.progressive = session.progressive != 0;
    return header;
}

QImage DecodeJpegRows(const QByteArray& bytes, const JpegHeader& header, int rows)
{
    rows = std::clamp(rows, 0, header.height);
    QImage image = vcl::AllocateImage(header.width, rows, QImage::Format_BGR888);
    if (image.isNull())
        return image;

    DecodeSession session{};
    SetSource(&session, bytes);
    session.width = static_cast<JDIMENSION>(header.width);
    session.height = static_cast<JDIMENSION>(header.height);
    session.rows = static_cast<JDIMENSION>(rows);
    session.out = image.bits();
    session.stride = static_cast<std::size_t>(image.bytesPerLine());
    if (!DecodeRowsGuarded(&session))
        RaiseJpegError(session.errors.pub.msg_code, session.progress.allowedScans);

    const std::size_t used = 3 * static_cast<std::size_t>(header.width);
    if (session.stride > used) {
        for (int row = 0; row < rows; ++row)
            std::memset(image.scanLine(row) + used, 0, session.stride - used);
    }
    return image;
}

}  // namespace jpeg
