#include "platform/jpeg/jpeg_encoder.h"

#include "platform/jpeg/jpeg_error.h"
#include "platform/rtl/exceptions.h"

#include <cstdlib>
#include <memory>

namespace jpeg {
namespace {

// What libjpeg works on for one writing, as plain C data owned by the C++ caller (see
// ErrorManager for why).
struct EncodeSession {
    jpeg_compress_struct cinfo;
    ErrorManager errors;
    const std::uint8_t* pixels;
    JDIMENSION width;
    JDIMENSION height;
    int components;
    J_COLOR_SPACE input;
    J_COLOR_SPACE stored;
    int quality;
    int progressive;
    int fullChroma;
    int adobeMarker;
    unsigned char* out;  // malloc'd by libjpeg's memory destination; freed by the caller
    unsigned long outSize;
};

void Encode(EncodeSession* s)
{
    jpeg_compress_struct* cinfo = &s->cinfo;
    jpeg_create_compress(cinfo);
    jpeg_mem_dest(cinfo, &s->out, &s->outSize);
    cinfo->image_width = s->width;
    cinfo->image_height = s->height;
    cinfo->input_components = s->components;
    cinfo->in_color_space = s->input;
    jpeg_set_defaults(cinfo);
    jpeg_set_colorspace(cinfo, s->stored);
    jpeg_set_quality(cinfo, s->quality, TRUE);
    if (s->fullChroma) {
        for (int ci = 0; ci < cinfo->num_components; ++ci)
            cinfo->comp_info[ci].h_samp_factor = cinfo->comp_info[ci].v_samp_factor = 1;
    }
    if (s->progressive)
        jpeg_simple_progression(cinfo);
    if (!s->adobeMarker)
        cinfo->write_Adobe_marker = FALSE;
    jpeg_start_compress(cinfo, TRUE);
    const std::size_t stride = static_cast<std::size_t>(s->width) * static_cast<std::size_t>(s->components);
    while (cinfo->next_scanline < cinfo->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(s->pixels + cinfo->next_scanline * stride);
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
}

bool EncodeGuarded(EncodeSession* s)
{
    s->cinfo.err = InitErrorManager(&s->errors);
    if (setjmp(s->errors.jump)) {
        jpeg_destroy_compress(&s->cinfo);
        return false;
    }
    Encode(s);
    jpeg_destroy_compress(&s->cinfo);
    return true;
}

}  // namespace

QByteArray EncodeJpeg(const std::vector<std::uint8_t>& pixels, int width, int height, JpegPixels layout,
                      const JpegWriteOptions& options)
{
    EncodeSession session{};
    switch (layout) {
    case JpegPixels::Grey:
        session.components = 1;
        session.input = session.stored = JCS_GRAYSCALE;
        break;
    case JpegPixels::BGR:
        session.components = 3;
        session.input = JCS_EXT_BGR;
        session.stored = options.storeRgb ? JCS_RGB : JCS_YCbCr;
        break;
    case JpegPixels::CMYK:
        session.components = 4;
        session.input = JCS_CMYK;
        session.stored = options.storeYcck ? JCS_YCCK : JCS_CMYK;
        break;
    }
    if (width < 0 || height < 0
        || pixels.size() != std::size_t(width) * std::size_t(height) * std::size_t(session.components))
        throw rtl::EInvalidOperation(QStringLiteral("Les pixels ne correspondent pas à une image de %1 × %2")
                                         .arg(width)
                                         .arg(height));

    session.pixels = pixels.data();
    session.width = static_cast<JDIMENSION>(width);
    session.height = static_cast<JDIMENSION>(height);
    session.quality = options.quality;
    session.progressive = options.progressive;
    session.fullChroma = options.fullChroma;
    session.adobeMarker = options.adobeMarker;
    const bool done = EncodeGuarded(&session);
    const std::unique_ptr<unsigned char, void (*)(void*)> out(session.out, std::free);
    if (!done)
        RaiseJpegError(session.errors.pub.msg_code);
    return QByteArray(reinterpret_cast<const char*>(out.get()), static_cast<qsizetype>(session.outSize));
}

}  // namespace jpeg
