/*
 * Words the reason a search failed, for display to the user. The tolerance arrives as text, apart
 * from the number the search used, so a caller that changes one must change the other.
 */
#include "search_messages.h"

namespace sidecalc {

std::string SearchFailureMessage(SearchEnd end, std::string_view what, std::string_view tolerance,
                                 long evaluation_limit) {
    const std::string subject(what);
    switch (end) {
        case SearchEnd::Swings:
            return "No temperature found: the search swings between two temperatures and cannot "
                   "bring the " +
                   subject + " within " + std::string(tolerance) + ".";
        case SearchEnd::StepLimit:
            return "No temperature found: the " + subject + " was not met within " +
                   std::to_string(evaluation_limit) + " steps.";
        case SearchEnd::Undefined:
            return "No temperature found: the " + subject +
                   " cannot be computed at this altitude and temperature.";
        // A met target has no message and gives the empty string below.
        case SearchEnd::Met:
            break;
    }
    return {};
}

}  // namespace sidecalc
