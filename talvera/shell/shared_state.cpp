/*
 * Cuts a text before trimming it, so blanks left at the cut go too.
 */
#include "shell/shared_state.h"

#include <textconv/text_conversions.h>

namespace talvera {

std::string FixedField(std::string_view text, std::size_t n) {
    return textconv::Trimmed(textconv::FixedText(text, n));
}

}  // namespace talvera
