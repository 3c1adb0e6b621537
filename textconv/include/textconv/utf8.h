// Reading UTF-8 as the system's texts need it: whether a text is UTF-8 at
// all (else it is 8-bit Latin-1, the form engine texts have) and the
// characters it holds.
#pragma once

#include <cstddef>
#include <string_view>

namespace textconv {

// The length of the well-formed UTF-8 sequence that starts at text[i], or 0
// (overlong forms, surrogates and code points past Unicode are not UTF-8);
// character receives what it encodes.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i, char32_t& character);

bool IsValidUtf8(std::string_view text);

// Whether a byte continues a UTF-8 sequence rather than starting one.
bool IsUtf8Continuation(char byte);

// Writes the Latin-1 character byte as UTF-8 at out (one byte or two);
// answers the end.
char* WriteLatin1AsUtf8(unsigned char byte, char* out);

// Whether text is the start of a well-formed UTF-8 character whose other
// bytes are missing: a character cut short.
bool IsCutCharacter(std::string_view text);

// Writes text as UTF-8 at out, which has room for 2 * text.size() bytes;
// answers the end. A text is UTF-8 or Latin-1 throughout: valid UTF-8 is
// copied, and so is, when cut, a text valid but for part of a character at
// its end, which its fixed field cut off there and is dropped; any other
// text is 8-bit Latin-1, each byte converted. Part of a character is a lead
// byte and what follows it, or a lead byte alone after a character beyond
// ASCII: after ASCII alone it is a Latin-1 letter, kept.
char* WriteAsUtf8(std::string_view text, char* out, bool cut);

// The first bytes of text less a UTF-8 character the cut after them
// divides, by the rule WriteAsUtf8 applies to a text its field cut, here
// knowing the bytes after the cut: the character is dropped when the text is
// UTF-8 up to it and those bytes complete it. Otherwise the first bytes
// stand, a Latin-1 letter among them kept. The whole text when it is no
// longer.
std::string_view CutUtf8(std::string_view text, std::size_t bytes);

// Whether a character is a control: C0, DEL or C1, in Latin-1 and Unicode
// alike.
bool IsControlCharacter(char32_t c);

}  // namespace textconv
