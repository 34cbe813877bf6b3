#pragma once
// Reading the little-endian fields of a file held in memory, refusing any read that would go
// outside it.
//
// Contract: every read names its place as a byte offset from the start; a read of which any
// byte lies before the start or past the end raises rtl::EInvalidGraphic with the message that
// the reader was given (each file reader refuses a broken file with its own words). The bytes
// must outlive the reader.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace vcl {

class LittleEndianReader {
public:
    LittleEndianReader(const QByteArray& bytes, QString refusal);

    std::int64_t Size() const { return size_; }
    // Whether count bytes from offset at lie inside the file.
    bool Holds(std::int64_t at, std::int64_t count) const
    {
        return at >= 0 && count >= 0 && at <= size_ && count <= size_ - at;
    }
    // The count bytes from offset at, once they are known to lie inside the file.
    const std::uint8_t* At(std::int64_t at, std::int64_t count) const
    {
        if (!Holds(at, count))
            Refuse();
        return data_ + at;
    }
    std::uint8_t U8(std::int64_t at) const { return *At(at, 1); }
    std::uint16_t U16(std::int64_t at) const
    {
        const std::uint8_t* p = At(at, 2);
        return std::uint16_t(p[0] | (p[1] << 8));
    }
    std::uint32_t U32(std::int64_t at) const
    {
        const std::uint8_t* p = At(at, 4);
        return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
               | (std::uint32_t(p[3]) << 24);
    }
    std::int16_t I16(std::int64_t at) const { return std::int16_t(U16(at)); }
    std::int32_t I32(std::int64_t at) const { return std::int32_t(U32(at)); }

    // Raises the reader's refusal.
    [[noreturn]] void Refuse() const;

private:
    const std::uint8_t* data_;
    std::int64_t size_;
    QString refusal_;
};

}  // namespace vcl
