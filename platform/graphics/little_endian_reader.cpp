#include "platform/graphics/little_endian_reader.h"

#include "platform/rtl/exceptions.h"

#include <utility>

namespace vcl {

LittleEndianReader::LittleEndianReader(const QByteArray& bytes, QString refusal)
    : data_(reinterpret_cast<const std::uint8_t*>(bytes.constData())), size_(bytes.size()), refusal_(std::move(refusal))
{
}

void LittleEndianReader::Refuse() const { throw rtl::EInvalidGraphic(refusal_); }

}  // namespace vcl
