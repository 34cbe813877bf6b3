#include "platform/graphics/little_endian_reader.h"

#include "platform/rtl/exceptions.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <limits>

namespace vcl {
namespace {

TEST(LittleEndianReader, ReadsFieldsLeastSignificantByteFirst)
{
    const QByteArray bytes("\x01\x02\x03\x04\xFF\xFE", 6);
    const LittleEndianReader file(bytes, QStringLiteral("refus"));
    EXPECT_EQ(file.U8(5), 0xFE);
    EXPECT_EQ(file.U16(0), 0x0201);
    EXPECT_EQ(file.U32(0), 0x04030201u);
    EXPECT_EQ(file.U32(2), 0xFEFF0403u);
    EXPECT_EQ(file.I16(4), std::int16_t(-257));
    EXPECT_EQ(file.I32(2), std::int32_t(0xFEFF0403u));
}

// Every read with a byte outside the file is refused with the reader's message, at both ends.
TEST(LittleEndianReader, RefusesAnyReadPastEitherEnd)
{
    const QByteArray bytes(6, '\0');
    const LittleEndianReader file(bytes, QStringLiteral("Image icône incorrecte"));
    const std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    const struct {
        const char* name;
        std::int64_t at;
        std::int64_t count;
    } cases[] = {
        {"one byte past the end", 6, 1}, {"a field across the end", 3, 4}, {"before the start", -1, 2},
        {"a negative count", 0, -1},     {"a count that overflows", 2, huge}, {"an offset that overflows", huge, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(file.Holds(c.at, c.count));
        try {
            file.At(c.at, c.count);
            ADD_FAILURE() << "no error";
        } catch (const rtl::EInvalidGraphic& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Image icône incorrecte"));
        }
    }
    EXPECT_THROW(file.U32(3), rtl::EInvalidGraphic);
    EXPECT_NO_THROW(file.U32(2));
    EXPECT_NO_THROW(file.At(6, 0));
}

}  // namespace
}  // namespace vcl
