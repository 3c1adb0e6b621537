// What every CHT_ shell shares: the current library, the undefined-input
// test, the message stream, the precondition checks and the boundary that no
// exception crosses.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>

#include "chart_status.h"
#include "chartcol.h"
#include "chartlib.h"
#include "message_buffer.h"

namespace chartlib::shell {

// The status a class operation's result becomes at the interface.
inline CHT_status Code(ChartStatus status) {
    return ToCode(status);
}

// True when value is the undefined value, bit for bit: a computed value that
// only comes close is an ordinary input.
bool IsUndefined(double value);

// The current library's collection, or null when there is none.
ChartCollection* CurrentCollection();

// An empty message stream with the default formatting, in the classic locale.
std::ostringstream MessageStream();

// Copies the stream's text into the caller's buffer.
void FillBuffer(char* buff, std::int16_t* buff_len, const std::ostringstream& messages);

// A caller's pointer and the name of its parameter.
struct Named {
    const void* pointer;
    const char* parameter;
};

// Checks of the caller's pointers; true when every one is present. A null
// pointer where one is required is a programming error: a development build
// prints a text naming the parameter and the export and stops; a release
// build answers false, and the export returns NullPointerStatus() before it
// writes (or reads) anything, through that pointer or any other. So every
// export checks all its pointers first, whether or not this call would
// have used them.
[[nodiscard]] bool RequireBuffer(const char* buff, const std::int16_t* buff_len,
                                 const char* exportName);
// "NULL <parameter> parameter in <export>"
[[nodiscard]] bool RequireOutputs(const char* exportName, std::initializer_list<Named> outputs);
// "<parameter> parameter is NULL in <export>"
[[nodiscard]] bool RequireArguments(const char* exportName, std::initializer_list<Named> arguments);
// The outputs, then the message buffer and its length.
[[nodiscard]] bool RequireOutputsAndBuffer(const char* exportName,
                                           std::initializer_list<Named> outputs, const char* buff,
                                           const std::int16_t* buff_len);

// What an export answers for a null pointer it requires (release builds):
// the library's general failure, no answer could be calculated.
inline CHT_status NullPointerStatus() {
    return Code(ChartStatus::kNoAnswer);
}

// An undefined input: the answers become undefined, the caller's buffer (one
// the export has checked) is emptied and the input is reported.
CHT_status RejectUndefinedInput(std::initializer_list<double*> outputs, char* buff,
                                std::int16_t* buff_len);

// Runs evaluate with a message stream of its own. A failure's text goes into
// the caller's buffer, which the export has checked, except for the one
// status the export takes as an answer (none by default).
template <typename Evaluate>
CHT_status RelayFailureText(char* buff, std::int16_t* buff_len, Evaluate&& evaluate,
                            ChartStatus notAFailure = ChartStatus::kSuccess) {
    std::ostringstream messages = MessageStream();
    const ChartStatus status = evaluate(messages);
    if (Code(status) < 0 && status != notAFailure) FillBuffer(buff, buff_len, messages);
    return Code(status);
}

// The status an exception escaping a class operation becomes.
CHT_status StatusOfCurrentException() noexcept;

// Runs body; whatever it throws ends as a status, never crossing the boundary.
template <typename Body>
CHT_status Guarded(Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return StatusOfCurrentException();
    }
}

// Runs use(collection) on the current library: -4 without one.
template <typename Use>
CHT_status OnCurrentLibrary(Use&& use) {
    ChartCollection* collection = CurrentCollection();
    if (collection == nullptr) return Code(ChartStatus::kNoCurrentLibrary);
    return use(*collection);
}

// Runs use(chart) on the chart of that id: -4 without a current library, -2
// for an id that names no chart of it.
template <typename Use>
CHT_status OnChart(ChartId id, Use&& use) {
    return OnCurrentLibrary([&](ChartCollection& collection) -> CHT_status {
        if (!collection.DoesChartExist(id)) return Code(ChartStatus::kUnknownId);
        return use(collection.GetChart(id));
    });
}

template <typename Use>
CHT_status OnXYZ(XYZId id, Use&& use) {
    return OnCurrentLibrary([&](ChartCollection& collection) -> CHT_status {
        if (!collection.DoesXYZExist(id)) return Code(ChartStatus::kUnknownId);
        return use(collection.GetXYZ(id));
    });
}

template <typename Use>
CHT_status OnHyperChart(HyperChartId id, Use&& use) {
    return OnCurrentLibrary([&](ChartCollection& collection) -> CHT_status {
        if (!collection.DoesHyperChartExist(id)) return Code(ChartStatus::kUnknownId);
        return use(collection.GetHyperChart(id));
    });
}

template <typename Use>
CHT_status OnChain(ChainId id, Use&& use) {
    return OnCurrentLibrary([&](ChartCollection& collection) -> CHT_status {
        if (!collection.DoesChainExist(id)) return Code(ChartStatus::kUnknownId);
        return use(collection.GetChain(id));
    });
}

template <typename Use>
CHT_status OnHyperChain(HyperChainId id, Use&& use) {
    return OnCurrentLibrary([&](ChartCollection& collection) -> CHT_status {
        if (!collection.DoesHyperChainExist(id)) return Code(ChartStatus::kUnknownId);
        return use(collection.GetHyperChain(id));
    });
}

}  // namespace chartlib::shell
