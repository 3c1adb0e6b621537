// Typed fields of the system's binary data files, one field per call, on an
// open binary stream.
//
// Byte 0 of a data file is its creator letter, naming the kind of machine that
// wrote it; every reader takes that letter and turns the field from the
// writer's formats (byte order, IEEE/IBM/VAX floating point, ASCII/EBCDIC text)
// into the host's. Writers always write little-endian integers, little-endian
// IEEE 754 numbers and 8-bit text, which read back with creator 'P' (or 'D').
//
// Texts are fixed-width fields without prefix or terminator; booleans are one
// character, 'T' or 'F'. A reader whose letter does not cover the field kind
// consumes nothing and leaves its destination alone. A numeric field cut short
// by the end of the stream leaves its destination alone too. A null stream
// prints a message starting "### " to standard output (no line end) and the
// call does nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The creator letter, passed by value to every reader.
using FIL_creator = char;

// The letter this system's writers mark their files with.
inline constexpr FIL_creator FIL_HOST_CREATOR = 'P';

// True when the letter selects formats for every field kind (numbers and
// texts alike), so that a whole record can be read under it.
bool FIL_reads_records(FIL_creator creator);

// True when the letter's fields are in the host's own formats (integers in
// the host's byte order, IEEE 754 floating point, 8-bit text), so that a
// reader may copy numbers and texts as they are.
bool FIL_reads_host_formats(FIL_creator creator);

// Readers.

// Rewinds, reads byte 0 and stores it as it is; the stream is left at byte 1.
void FIL_read_creator(std::FILE* stream, char* letter);
void FIL_read_char(std::FILE* stream, char* destination, FIL_creator creator);
// Stores 1 for 'T' and 0 for any other character.
void FIL_read_boolean(std::FILE* stream, std::uint8_t* destination, FIL_creator creator);
void FIL_read_short(std::FILE* stream, std::int16_t* destination, FIL_creator creator);
void FIL_read_flag(std::FILE* stream, std::int16_t* destination, FIL_creator creator);
void FIL_read_long(std::FILE* stream, std::int32_t* destination, FIL_creator creator);
void FIL_read_float(std::FILE* stream, float* destination, FIL_creator creator);
void FIL_read_double(std::FILE* stream, double* destination, FIL_creator creator);
// count doubles in a row, as count calls of FIL_read_double would read them,
// decoded in bulk from the stream's buffer. Returns how many were stored: a
// field the stream ends in the middle of, and every field after it, leaves
// its destination alone. A null stream prints FIL_read_double's message once.
std::size_t FIL_read_doubles(std::FILE* stream, double* destination, std::size_t count,
                             FIL_creator creator);
// Reads count bytes and discards them, straight out of the stream's buffer
// where it holds them. Returns how many were read: fewer only at the end of
// the stream or on a read error. A null stream prints
// "### FIL_skip_bytes: file pointer is NULL".
std::size_t FIL_skip_bytes(std::FILE* stream, std::size_t count);
// Reads a text field of exactly n bytes into buffer[0..n) and stores a zero at
// buffer[n]; buffer holds n + 1 bytes. Bytes the stream no longer has read as
// zeros.
void FIL_read_string(std::FILE* stream, char* buffer, std::int16_t n, FIL_creator creator);
// Reads up to *n bytes, stopping after a zero byte, stores them and a zero
// after the last; buffer holds *n + 1 bytes; *n is not changed.
void FIL_read_cstring(std::FILE* stream, char* buffer, std::int16_t* n, FIL_creator creator);
// Reads one line as the standard line reader does: at most n - 1 bytes, up to
// and including the first '\n', then a terminator. At the end of the stream
// with nothing read, buffer is left as it was.
void FIL_fgets(char* buffer, std::int16_t n, std::FILE* stream, FIL_creator creator);

// Writers.

void FIL_write_char(std::FILE* stream, const char* value);
// Writes 'T' when the value is exactly 1, otherwise 'F'.
void FIL_write_boolean(std::FILE* stream, const std::uint8_t* value);
void FIL_write_short(std::FILE* stream, const std::int16_t* value);
void FIL_write(std::FILE* stream, const std::int16_t* value);
void FIL_write_long(std::FILE* stream, const std::int32_t* value);
void FIL_write_float(std::FILE* stream, const float* value);
void FIL_write_double(std::FILE* stream, const double* value);
// Writes a text field of exactly n bytes: the text, then zero bytes up to n;
// a longer text is cut to its first n characters. Never reads past the
// text's terminator.
void FIL_write_string(std::FILE* stream, const char* text, std::int16_t n);
// Writes the text without terminator, cut to its first *n characters when
// longer; otherwise sets *n to the text's length.
void FIL_write_cstring(std::FILE* stream, const char* text, std::int16_t* n);

// Diagnostics.

// Formatted output to standard output, no line end added.
[[gnu::format(printf, 1, 2)]] void FIL_print_message(const char* format, ...);
// Prints "printing <n> bytes : ", each byte as two hex digits, then a line end.
void print_bytes(const void* bytes, std::int16_t n);
