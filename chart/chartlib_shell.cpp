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
// development build; a release build trusts its caller, as an assertion does.
// Nothing here allocates, so nothing can be thrown on the way.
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

CHT_status RejectUndefinedInput(const char* exportName, std::initializer_list<double*> outputs,
                                char* buff, std::int16_t* buff_len) {
    for (double* output : outputs) *output = kUndefinedValue;
    RequireBuffer(buff, buff_len, exportName);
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

void RequireBuffer(const char* buff, const std::int16_t* buff_len, const char* exportName) {
    if (buff == nullptr) Fail("Invalid error buffer passed to ", exportName);
    if (buff_len == nullptr) Fail("Invalid buffer size pointer in ", exportName);
}

void RequireOutput(const void* pointer, const char* parameter, const char* exportName) {
    if (pointer == nullptr) Fail("NULL ", parameter, " parameter in ", exportName);
}

void RequireArgument(const void* pointer, const char* parameter, const char* exportName) {
    if (pointer == nullptr) Fail(parameter, " parameter is NULL in ", exportName);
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
