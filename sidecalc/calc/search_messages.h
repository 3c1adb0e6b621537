// What a temperature search that ends without meeting its target says.
#pragma once

#include <string>
#include <string_view>

#include "stepped_search.h"

namespace sidecalc {

// The message for a search that ended other than by meeting what (for
// example "density ratio") within its tolerance.
std::string SearchFailureMessage(SearchEnd end, std::string_view what, std::string_view tolerance,
                                 long evaluation_limit);

}  // namespace sidecalc
