// The typed record readers over a memory stream, in whatever creator letter
// byte 0 names (unknown letters included), reading fields in the order the
// input itself chooses.
#include <stdio.h>

#include <array>
#include <cstdint>
#include <cstdio>

#include "fuzz_targets.h"
#include "support/file_records.h"

namespace orvan_fuzz {
namespace {

// Field kinds an input byte may pick, by its value modulo the count.
enum class Field : std::uint8_t {
    kChar,
    kBoolean,
    kShort,
    kFlag,
    kLong,
    kFloat,
    kDouble,
    kString,
    kCString,
    kLine,
    kCount,
};

// The longest text field an input asks for: a length byte's largest value.
constexpr std::size_t kLongestText = 255;

void ReadField(std::FILE* stream, Field field, FIL_creator creator) {
    std::array<char, kLongestText + 1> text{};
    switch (field) {
        case Field::kChar: {
            char c = 0;
            FIL_read_char(stream, &c, creator);
            break;
        }
        case Field::kBoolean: {
            std::uint8_t b = 0;
            FIL_read_boolean(stream, &b, creator);
            break;
        }
        case Field::kShort:
        case Field::kFlag: {
            std::int16_t s = 0;
            (field == Field::kShort ? FIL_read_short : FIL_read_flag)(stream, &s, creator);
            break;
        }
        case Field::kLong: {
            std::int32_t l = 0;
            FIL_read_long(stream, &l, creator);
            break;
        }
        case Field::kFloat: {
            float f = 0;
            FIL_read_float(stream, &f, creator);
            break;
        }
        case Field::kDouble: {
            double d = 0;
            FIL_read_double(stream, &d, creator);
            break;
        }
        case Field::kString:
        case Field::kCString:
        case Field::kLine: {
            const int length = std::fgetc(stream);
            auto n = static_cast<std::int16_t>(length < 0 ? 0 : length);
            if (field == Field::kString) FIL_read_string(stream, text.data(), n, creator);
            if (field == Field::kCString) FIL_read_cstring(stream, text.data(), &n, creator);
            if (field == Field::kLine) FIL_fgets(text.data(), n, stream, creator);
            break;
        }
        case Field::kCount:
            break;
    }
}

}  // namespace

int FileRecords(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // fmemopen reads the bytes in place; the stream never writes.
    std::FILE* stream = ::fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (stream == nullptr) return 0;
    char creator = 0;
    FIL_read_creator(stream, &creator);
    for (int pick = std::fgetc(stream); pick != EOF; pick = std::fgetc(stream)) {
        const auto kinds = static_cast<int>(Field::kCount);
        ReadField(stream, static_cast<Field>(pick % kinds), creator);
    }
    std::fclose(stream);
    return 0;
}

}  // namespace orvan_fuzz
