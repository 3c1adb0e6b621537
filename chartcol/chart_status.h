// Result codes of the chart library. Every class operation returns one of
// these; the CHT_ shells hand the value on as a signed 16-bit status.
#pragma once

#include <cstdint>

namespace chartlib {

enum class ChartStatus : std::int16_t {
    kSuccess = 0,            // success
    kCannotOpenFile = -1,    // the chart collection file cannot be opened
    kUnknownId = -2,         // no library, chart, XYZ, hyper-chart, chain or hyper-chain of that id
    kIndexOutOfRange = -3,   // index out of range
    kNoCurrentLibrary = -4,  // no current library
    kTwoAnswers = -200,      // two different answers
    kYAboveMax = -201,       // Y above its maximum
    kYBelowMin = -202,       // Y below its minimum
    kXAboveMax = -203,       // X above its maximum
    kXBelowMin = -204,       // X below its minimum
    kZAboveMax = -205,       // Z above its maximum (or no curve at Z)
    kZBelowMin = -206,       // Z below its minimum
    kNoAnswer = -208,        // no answer could be calculated
    kUndefinedInput = -209,  // an input was the undefined value
    kAxisABelowMin = -304,   // axis value A below the smallest value of its group
    kAxisBBelowMin = -305,   // axis value B below the smallest value of its group
    kAxisCBelowMin = -306,   // axis value C below the smallest value of its group
    kAxisDBelowMin = -307,   // axis value D below the smallest value of its group
    kAxisAAboveMax = -314,   // axis value A above the largest value of its group
    kAxisBAboveMax = -315,   // axis value B above the largest value of its group
    kAxisCAboveMax = -316,   // axis value C above the largest value of its group
    kAxisDAboveMax = -317,   // axis value D above the largest value of its group
    kCornerUpperLeft = -400,      // corner extended upper left
    kCornerUpperRight = -401,     // corner extended upper right
    kCornerLowerRight = -402,     // corner extended lower right
    kCornerLowerLeft = -403,      // corner extended lower left
    kChainPassedLimit = -500,     // a chain carried a value past a limit, two answers or a corner
    kHyperChainsDisagree = -600,  // the hyper-charts of a hyper-chain do not agree
};

// The 16-bit status an exported function returns for a result.
constexpr std::int16_t ToCode(ChartStatus status) {
    return static_cast<std::int16_t>(status);
}

}  // namespace chartlib
