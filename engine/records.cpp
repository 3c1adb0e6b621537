/*
 * Returns a model's prefixes and descriptions trimmed of blanks; at() throws for an index out of
 * range.
 */
#include "records.h"

#include "support/str.h"

namespace orvan {

std::string_view ModelInfo::prefix(ModelFilePrefix which) const {
    return trim_blanks(prefixes.at(static_cast<std::size_t>(which)).view());
}

std::string_view ModelInfo::description(std::size_t line) const {
    return trim_blanks(descriptions.at(line).view());
}

}  // namespace orvan
