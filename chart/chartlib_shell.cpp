#include "chartlib_shell.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <locale>

#include "chain.h"
#include "chart_math.h"
#include "chartmgr.h"
#include "hypchain.h"

namespace chartlib::shell {
namespace {

// Ends the process with the text made of the parts on standard error in a
// development build, as an assertion does; a release build returns, and the
// check that called it refuses the call instead. Nothing here allocates, so
// nothing can be thrown on the way.
void Fail([[maybe_unused]] const char* first, [[maybe_unused]] const char* second,
          [[maybe_unused]] const char* third = "", [[maybe_unused]] const char* fourth = "") {
#ifndef NDEBUG
    std::fprintf(stderr, "%s%s%s%s\n", first, second, third, fourth);
    std::abort();
#endif
}

}  // namespace

bool IsUndefined(double value) {
    return std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(kUndefinedValue);
}

ChartCollection* CurrentCollection() {
    return chartLibraryManager.GetCurrentCollection();
}

CHT_status RejectUndefinedInput(std::initializer_list<double*> outputs, char* buff,
                                std::int16_t* buff_len) {
    for (double* output : outputs) *output = kUndefinedValue;
    CopyWrappedToBuffer(buff, buff_len, "");
    return Code(ChartStatus::kUndefinedInput);
}

std::ostringstream MessageStream() {
    std::ostringstream messages;
    messages.imbue(std::locale::classic());
    return messages;
}

void FillBuffer(char* buff, std::int16_t* buff_len, const std::ostringstream& messages) {
    CopyWrappedToBuffer(buff, buff_len, messages.str());
}

bool RequireBuffer(const char* buff, const std::int16_t* buff_len, const char* exportName) {
    if (buff == nullptr) {
        Fail("Invalid error buffer passed to ", exportName);
        return false;
    }
    if (buff_len == nullptr) {
        Fail("Invalid buffer size pointer in ", exportName);
        return false;
    }
    return true;
}

bool RequireOutputs(const char* exportName, std::initializer_list<Named> outputs) {
    for (const Named& output : outputs) {
        if (output.pointer != nullptr) continue;
        Fail("NULL ", output.parameter, " parameter in ", exportName);
        return false;
    }
    return true;
}

bool RequireArguments(const char* exportName, std::initializer_list<Named> arguments) {
    for (const Named& argument : arguments) {
        if (argument.pointer != nullptr) continue;
        Fail(argument.parameter, " parameter is NULL in ", exportName);
        return false;
    }
    return true;
}

bool RequireOutputsAndBuffer(const char* exportName, std::initializer_list<Named> outputs,
                             const char* buff, const std::int16_t* buff_len) {
    return RequireOutputs(exportName, outputs) && RequireBuffer(buff, buff_len, exportName);
}

CHT_status StatusOfCurrentException() noexcept {
    try {
        throw;
    } catch (const Chain::InvalidCountException&) {
        return Code(ChartStatus::kUnknownId);
    } catch (const Chain::InvalidIdException&) {
        return Code(ChartStatus::kUnknownId);
    } catch (const HyperChain::InvalidCountException&) {
        return Code(ChartStatus::kUnknownId);
    } catch (const HyperChain::InvalidIdException&) {
        return Code(ChartStatus::kUnknownId);
    } catch (const HyperChain::InconsistentHyperChartException&) {
        return Code(ChartStatus::kHyperChainsDisagree);
    } catch (...) {
        // Anything else (memory exhausted, a fault deep in a class) means no
        // answer could be had.
        return Code(ChartStatus::kNoAnswer);
    }
}

}  // namespace chartlib::shell
