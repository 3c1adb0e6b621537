/*
 * Decodes the raw bytes of record fields into host values, as the creator letter given to the
 * constructor directs. Integers and IEEE numbers share load, which settles the byte order; IBM and
 * VAX numbers go to their own converters with the bytes as they came, so byte_order_ has no effect
 * on them. The decoders do not consult the reads_ flags, so a caller has to check those first.
 */
#include "record_format.h"

#include <bit>

#include "ebcdic.h"

namespace support {

RecordFormat::RecordFormat(char creator) {
    switch (creator) {
        case 'D':
        // These letters keep the member defaults: little-endian, IEEE and ASCII.
        case 'P':
            break;
        case 'A':
        case 'G':
        case 'H':
        case 'M':
        case 'O':
        case 'S':
        case 'U':
            byte_order_ = ByteOrder::big;
            break;
        case 'C':
            byte_order_ = ByteOrder::big;
            float_format_ = FloatFormat::ibm;
            break;
        case 'B':
            byte_order_ = ByteOrder::big;
            float_format_ = FloatFormat::ibm;
            char_code_ = CharCode::ebcdic;
            break;
        case 'V':
            byte_order_ = ByteOrder::big;
            float_format_ = FloatFormat::vax;
            break;
        case 'Z':
            reads_chars_ = true;
            // Returning here skips the common tail, so numbers and texts stay unreadable.
            return;
        default:
            return;
    }
    reads_numbers_ = true;
    reads_chars_ = true;
    reads_texts_ = true;
}

template <std::size_t N>
UnsignedOfSizeT<N> RecordFormat::load(const Bytes<N>& bytes) const {
    // Big-endian fields are turned round first, so one loader serves both orders: bytes 01 02
    // become 02 01 and load as 258.
    return byte_order_ == ByteOrder::big ? load_little_endian(reversed(bytes))
                                         : load_little_endian(bytes);
}

std::int16_t RecordFormat::decode_short(const Bytes<2>& bytes) const {
    // The cast keeps the bit pattern, so 0xFFFE becomes -2.
    return static_cast<std::int16_t>(load(bytes));
}

std::int32_t RecordFormat::decode_long(const Bytes<4>& bytes) const {
    return static_cast<std::int32_t>(load(bytes));
}

float RecordFormat::decode_float(const Bytes<4>& bytes) const {
    switch (float_format_) {
        case FloatFormat::ibm:
            return ibm_float(bytes);
        case FloatFormat::vax:
            return vax_float(bytes);
        case FloatFormat::ieee:
            break;
    }
    return std::bit_cast<float>(load(bytes));
}

double RecordFormat::decode_double(const Bytes<8>& bytes) const {
    switch (float_format_) {
        case FloatFormat::ibm:
            return ibm_double(bytes);
        case FloatFormat::vax:
            return vax_double(bytes);
        case FloatFormat::ieee:
            break;
    }
    return std::bit_cast<double>(load(bytes));
}

char RecordFormat::decode_char(char byte) const {
    return char_code_ == CharCode::ebcdic ? ebcdic_to_ascii(byte) : byte;
}

void RecordFormat::decode_text(char* bytes, std::size_t count) const {
    if (char_code_ == CharCode::ebcdic) translate_ebcdic(bytes, count);
}

}  // namespace support
