/*
 * Reads and writes the fields of binary records on stdio streams. A reader builds a RecordFormat
 * from the creator, asks it whether that kind of field can be read, takes the raw bytes and has
 * the format decode them. Bytes come straight from the stream's buffer when enough are there, and
 * otherwise through a library call that refills it. The writers take no creator and use one fixed
 * layout. The stream position is the state shared by successive calls, so fields must be read in
 * the order in which they were stored. A null stream prints a message and ends the call.
 */
#include "support/file_records.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <optional>
#include <span>

#include "number_formats.h"
#include "record_format.h"
#include "support/stream_buffer.h"

namespace {

// The system runs on one thread, so fields are read with the stream functions
// that skip the per-call lock: a record is many small reads.

using support::buffered_bytes;
using support::Bytes;
using support::consume_buffered;
using support::RecordFormat;

// Copies up to n bytes of the stream into destination and returns how many.
// A field that lies wholly in the stream's buffer is copied straight out of
// it, as the library's own getc does, so a record of many small fields costs
// no library call per field; the buffer itself is filled by large reads.
std::size_t read_into(std::FILE* stream, void* destination, std::size_t n) {
    const auto held = buffered_bytes(stream);
    if (held.size() >= n) {
        std::memcpy(destination, held.data(), n);
        consume_buffered(stream, n);
        return n;
    }
    // Also covers a field that straddles the end of the buffer: the library takes what is left,
    // refills and continues. The count falls below n only at end of file or on an error.
    return fread_unlocked(destination, 1, n, stream);
}

// As read_into, for text: decoded as it is copied out of the buffer, so
// translated text is not copied twice.
std::size_t read_text_into(std::FILE* stream, char* destination, std::size_t n,
                           const RecordFormat& format) {
    const auto held = buffered_bytes(stream);
    if (held.size() >= n) {
        format.copy_text(destination, held.data(), n);
        consume_buffered(stream, n);
        return n;
    }
    const std::size_t got = fread_unlocked(destination, 1, n, stream);
    // Decodes just the bytes that arrived; the rest of the destination holds nothing from the
    // stream.
    format.decode_text(destination, got);
    return got;
}

// True when there is a stream; otherwise prints the caller's message.
bool has_stream(std::FILE* stream, const char* null_message) {
    if (stream != nullptr) return true;
    // The message goes through "%s" so that a percent sign in it is printed and not taken as a
    // conversion.
    FIL_print_message("%s", null_message);
    return false;
}

// Gives all N bytes or nothing. The bytes of a field cut short are still consumed from the stream.
template <std::size_t N>
std::optional<Bytes<N>> read_bytes(std::FILE* stream) {
    Bytes<N> bytes{};
    if (read_into(stream, bytes.data(), N) != N) return std::nullopt;
    return bytes;
}

// Stores only a complete field, so a field cut short leaves the destination
// as it was.
template <std::size_t N, typename T>
void read_number(std::FILE* stream, T* destination, FIL_creator creator,
                 T (RecordFormat::*decode)(const Bytes<N>&) const) {
    const RecordFormat format(creator);
    // Checked before reading, so a creator whose numbers cannot be read leaves both stream and
    // destination untouched.
    if (!format.reads_numbers()) return;
    if (const auto bytes = read_bytes<N>(stream)) *destination = (format.*decode)(*bytes);
}

std::optional<char> read_char(std::FILE* stream, FIL_creator creator) {
    const RecordFormat format(creator);
    if (!format.reads_chars()) return std::nullopt;
    const int byte = getc_unlocked(stream);
    // The test must come before the cast to char: getc yields 0 to 255 or EOF, and a byte of 0xFF
    // could look like EOF once narrowed to a signed char.
    if (byte == EOF) return std::nullopt;
    return format.decode_char(static_cast<char>(byte));
}

template <std::size_t N>
void write_bytes(std::FILE* stream, const Bytes<N>& bytes) {
    (void)std::fwrite(bytes.data(), 1, N, stream);
}

void write_zeros(std::FILE* stream, std::size_t count) {
    static constexpr std::array<char, 64> kZeros{};
    while (count > 0) {
        // A count of 150 goes out as 64, 64 and 22 bytes.
        const std::size_t chunk = std::min(count, kZeros.size());
        (void)std::fwrite(kZeros.data(), 1, chunk, stream);
        count -= chunk;
    }
}

}  // namespace

bool FIL_reads_records(FIL_creator creator) {
    const RecordFormat format(creator);
    return format.reads_numbers() && format.reads_texts();
}

// True when stored fields have the same character code, float format and byte order as this
// machine's memory. The last test compares two truth values, so on a big-endian host it holds for
// formats that are not little-endian.
bool FIL_reads_host_formats(FIL_creator creator) {
    const RecordFormat format(creator);
    return format.reads_numbers() && format.reads_texts() &&
           format.char_code() == support::CharCode::ascii &&
           format.float_format() == support::FloatFormat::ieee &&
           (format.byte_order() == support::ByteOrder::little) ==
               (std::endian::native == std::endian::little);
}

void FIL_read_creator(std::FILE* stream, char* letter) {
    if (!has_stream(stream, "### FIL_read_creator: file pointer is NULL")) return;
    // The letter is the first byte of the file. Rewinding also clears the end-of-file and error
    // marks, and later reads continue from the second byte.
    std::rewind(stream);
    const int byte = getc_unlocked(stream);
    if (byte != EOF) *letter = static_cast<char>(byte);
}

void FIL_read_char(std::FILE* stream, char* destination, FIL_creator creator) {
    if (!has_stream(stream, "### FIL_read_char: file pointer is NULL")) return;
    if (const auto value = read_char(stream, creator)) *destination = *value;
}

void FIL_read_boolean(std::FILE* stream, std::uint8_t* destination, FIL_creator creator) {
    if (!has_stream(stream, "### FIL_read_boolean: file pointer is NULL")) return;
    // Every character but 'T' reads as 0. If no character could be read, the destination keeps its
    // value.
    if (const auto value = read_char(stream, creator)) *destination = *value == 'T' ? 1 : 0;
}

void FIL_read_short(std::FILE* stream, std::int16_t* destination, FIL_creator creator) {
    if (!has_stream(stream, "### FIL_read_short: file pointer is NULL")) return;
    read_number<2>(stream, destination, creator, &RecordFormat::decode_short);
}

void FIL_read_flag(std::FILE* stream, std::int16_t* destination, FIL_creator creator) {
    if (!has_stream(stream, "### FIL_read_flag: file pointer is NULL")) return;
    read_number<2>(stream, destination, creator, &RecordFormat::decode_short);
}

void FIL_read_long(std::FILE* stream, std::int32_t* destination, FIL_creator creator) {
    if (!has_stream(stream, "### FIL_read_long: file pointer is NULL")) return;
    read_number<4>(stream, destination, creator, &RecordFormat::decode_long);
}

void FIL_read_float(std::FILE* stream, float* destination, FIL_creator creator) {
    if (!has_stream(stream, "### FIL_read_float: file pointer is NULL")) return;
    read_number<4>(stream, destination, creator, &RecordFormat::decode_float);
}

void FIL_read_double(std::FILE* stream, double* destination, FIL_creator creator) {
    if (!has_stream(stream, "### FIL_read_double: file pointer is NULL")) return;
    read_number<8>(stream, destination, creator, &RecordFormat::decode_double);
}

// Returns how many doubles were stored, which is less than count when the stream ends early.
// Elements from that index on are left as they were.
std::size_t FIL_read_doubles(std::FILE* stream, double* destination, std::size_t count,
                             FIL_creator creator) {
    if (!has_stream(stream, "### FIL_read_double: file pointer is NULL")) return 0;
    const RecordFormat format(creator);
    if (!format.reads_numbers()) return 0;
    constexpr std::size_t kField = sizeof(double);
    std::size_t stored = 0;
    while (stored < count) {
        const auto held = buffered_bytes(stream);
        // With 20 bytes buffered and 5 doubles wanted, 2 are decoded in place. The 4 bytes left
        // are less than a field, so the next pass reads one double across the refill.
        const std::size_t whole = std::min(held.size() / kField, count - stored);
        if (whole > 0) {
            format.decode_doubles(held.data(), destination + stored, whole);
            consume_buffered(stream, whole * kField);
            stored += whole;
            continue;
        }
        // Less than a field buffered: one field the ordinary way, which
        // refills the buffer.
        const auto bytes = read_bytes<kField>(stream);
        if (!bytes) break;
        destination[stored++] = format.decode_double(*bytes);
    }
    return stored;
}

// Skips by consuming and not by seeking, so it works on pipes too, and the returned count shows
// when the stream ended before count bytes.
std::size_t FIL_skip_bytes(std::FILE* stream, std::size_t count) {
    if (!has_stream(stream, "### FIL_skip_bytes: file pointer is NULL")) return 0;
    std::size_t skipped = 0;
    while (skipped < count) {
        const std::size_t held = std::min(buffered_bytes(stream).size(), count - skipped);
        if (held > 0) {
            consume_buffered(stream, held);
            skipped += held;
            continue;
        }
        // The buffer is spent: one byte the ordinary way, which refills it.
        if (getc_unlocked(stream) == EOF) break;
        ++skipped;
    }
    return skipped;
}

// Consumes a fixed field of n bytes, whatever zeros it contains. The buffer needs room for n + 1
// bytes because the terminator goes after the field.
void FIL_read_string(std::FILE* stream, char* buffer, std::int16_t n, FIL_creator creator) {
    if (!has_stream(stream, "### FIL_read_string: file pointer is NULL")) return;
    const RecordFormat format(creator);
    if (n < 0 || !format.reads_texts()) return;
    const auto width = static_cast<std::size_t>(n);
    const std::size_t got = read_text_into(stream, buffer, width, format);
    // A field cut short is filled up with zeros: with n = 8 and 5 bytes read, positions 5 to 7 are
    // cleared here.
    std::fill(buffer + got, buffer + width, '\0');
    buffer[width] = '\0';
}

// Here n is only the limit and is not updated. Reading stops after a zero byte, at the limit or at
// end of file, and the buffer needs room for the limit plus one more byte.
void FIL_read_cstring(std::FILE* stream, char* buffer, std::int16_t* n, FIL_creator creator) {
    if (!has_stream(stream, "### FIL_read_string: file pointer is NULL")) return;
    const RecordFormat format(creator);
    if (*n < 0 || !format.reads_texts()) return;
    const auto limit = static_cast<std::size_t>(*n);
    std::size_t stored = 0;
    while (stored < limit) {
        const auto held = buffered_bytes(stream);
        if (!held.empty()) {
            // What the buffer holds of the field in one go: up to the limit,
            // or to a zero byte (tested before translation) and including it.
            const std::size_t room = std::min(held.size(), limit - stored);
            const auto* zero = static_cast<const std::uint8_t*>(std::memchr(held.data(), 0, room));
            // The zero byte is taken along with the text: if the buffer holds 'a', 'b', 0, 'c',
            // three bytes are consumed and 'c' stays for the next field.
            const std::size_t take =
                zero == nullptr ? room : static_cast<std::size_t>(zero - held.data()) + 1;
            format.copy_text(buffer + stored, held.data(), take);
            consume_buffered(stream, take);
            stored += take;
            if (zero != nullptr) break;
            continue;
        }
        // Reached with an empty buffer: this call refills it, and the next pass can go back to
        // copying in bulk.
        const int byte = getc_unlocked(stream);
        if (byte == EOF) break;
        buffer[stored++] = format.decode_char(static_cast<char>(byte));
        if (byte == 0) break;
    }
    // Stored is at most the limit, so this stays within the extra byte. At immediate end of file
    // the result is an empty string.
    buffer[stored] = '\0';
}

// Follows the rules of the standard fgets: the newline is kept, at most n - 1 characters are
// stored, and the text is terminated.
void FIL_fgets(char* buffer, std::int16_t n, std::FILE* stream, FIL_creator creator) {
    if (!has_stream(stream, "### FIL_read_string: file pointer is NULL")) return;
    const RecordFormat format(creator);
    if (n <= 0 || !format.reads_texts()) return;
    const auto limit = static_cast<std::size_t>(n) - 1;
    std::size_t stored = 0;
    bool at_end = false;
    while (stored < limit) {
        const int byte = getc_unlocked(stream);
        if (byte == EOF) {
            at_end = true;
            break;
        }
        buffer[stored++] = static_cast<char>(byte);
        // Compares the raw byte; translation happens after the loop, on the whole line at once.
        if (byte == '\n') break;
    }
    // End of file before any byte leaves the buffer untouched, while a last line without a newline
    // is still delivered.
    if (at_end && stored == 0) return;
    format.decode_text(buffer, stored);
    buffer[stored] = '\0';
}

void FIL_write_char(std::FILE* stream, const char* value) {
    if (!has_stream(stream, "### FIL_write_char: file pointer is NULL")) return;
    (void)std::fputc(static_cast<unsigned char>(*value), stream);
}

// Only the value 1 is written as 'T'; any other value, including other nonzero ones, becomes 'F'.
void FIL_write_boolean(std::FILE* stream, const std::uint8_t* value) {
    if (!has_stream(stream, "### FIL_write_boolean: file pointer is NULL")) return;
    (void)std::fputc(*value == 1 ? 'T' : 'F', stream);
}

void FIL_write_short(std::FILE* stream, const std::int16_t* value) {
    if (!has_stream(stream, "### FIL_write_short: file pointer is NULL")) return;
    // The cast to unsigned keeps the bit pattern of a negative number: -2 becomes 0xFFFE.
    write_bytes(stream, support::store_little_endian<2>(static_cast<std::uint16_t>(*value)));
}

void FIL_write(std::FILE* stream, const std::int16_t* value) {
    if (!has_stream(stream, "### FIL_write: file pointer is NULL")) return;
    write_bytes(stream, support::store_little_endian<2>(static_cast<std::uint16_t>(*value)));
}

void FIL_write_long(std::FILE* stream, const std::int32_t* value) {
    if (!has_stream(stream, "### FIL_write_long: file pointer is NULL")) return;
    write_bytes(stream, support::store_little_endian<4>(static_cast<std::uint32_t>(*value)));
}

void FIL_write_float(std::FILE* stream, const float* value) {
    if (!has_stream(stream, "### FIL_write_float: file pointer is NULL")) return;
    // The bit pattern is stored, not the converted value: 1.0f goes out as 0x3F800000, where a
    // plain cast would give 1.
    write_bytes(stream, support::store_little_endian<4>(std::bit_cast<std::uint32_t>(*value)));
}

void FIL_write_double(std::FILE* stream, const double* value) {
    if (!has_stream(stream, "### FIL_write_double: file pointer is NULL")) return;
    write_bytes(stream, support::store_little_endian<8>(std::bit_cast<std::uint64_t>(*value)));
}

// Writes a field of n bytes, the counterpart of FIL_read_string: "abc" with n = 8 gives 3
// characters and 5 zeros. Text that fills the field needs no terminator, since strnlen stops at
// the width.
void FIL_write_string(std::FILE* stream, const char* text, std::int16_t n) {
    if (!has_stream(stream, "### FIL_write_string: file pointer is NULL")) return;
    if (n < 0) return;
    const auto width = static_cast<std::size_t>(n);
    const std::size_t length = strnlen(text, width);
    (void)std::fwrite(text, 1, length, stream);
    write_zeros(stream, width - length);
}

void FIL_write_cstring(std::FILE* stream, const char* text, std::int16_t* n) {
    if (!has_stream(stream, "### FIL_write_string: file pointer is NULL")) return;
    if (*n < 0) return;
    const auto limit = static_cast<std::size_t>(*n);
    // Looks one byte past the limit to tell text that just fits from text that is longer. In the
    // longer case only the first limit bytes are written and n keeps its value.
    const std::size_t length = strnlen(text, limit + 1);
    if (length > limit) {
        (void)std::fwrite(text, 1, limit, stream);
        return;
    }
    (void)std::fwrite(text, 1, length, stream);
    *n = static_cast<std::int16_t>(length);
}

void FIL_print_message(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    (void)std::vprintf(format, arguments);
    va_end(arguments);
}

void print_bytes(const void* bytes, std::int16_t n) {
    (void)std::printf("printing %d bytes : ", n);
    // Unsigned bytes keep the output at two digits each; a signed char of 0xFF would be widened
    // and print as ffffffff.
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (std::int16_t i = 0; i < n && byte != nullptr; ++i) (void)std::printf("%02x", byte[i]);
    (void)std::printf("\n");
}
