// A chain of hyper-charts: stage after stage, the answer read off each
// hyper-chart is carried to the next one as its X or its Z, at every corner
// of the box of axis values that brackets the caller's A to D. The caller
// brackets the axes once, runs the stages in order (and may change the
// answers left at the corners between stages), then interpolates the last
// stage's answers between the corners. The hyper-charts belong to a
// collection; the hyper-chain only refers to them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "chain.h"
#include "chart_status.h"
#include "hypchart.h"

namespace chartlib {

using HyperChainId = std::int32_t;

// Finds a hyper-chart of a collection by id: null when the collection has none.
class HyperChartResolver {
  public:
    virtual ~HyperChartResolver() = default;
    virtual const HyperChart* FindHyperChart(HyperChartId id) const = 0;
};

// The counter every hyper-chain of the process draws from; it starts at 1.
IdCounter& HyperChainIdCounter();
// Draws the next HyperChainId from the process-wide counter.
inline HyperChainId NextHyperChainId() {
    return HyperChainIdCounter().Next();
}

// The extra axes of a hyper-chart, in the order of the corner bits.
enum class HyperAxis : std::int8_t { kA = 0, kB = 1, kC = 2, kD = 3 };

class HyperChain {
  public:
    // Corner slots: a hyper-chart of dimension 7 has 2^4 corners.
    static constexpr std::size_t kCornerSlots = 16;
    static constexpr std::size_t kAxes = 4;

    // A member id that names no hyper-chart of the collection.
    class InvalidIdException : public std::exception {
      public:
        explicit InvalidIdException(HyperChartId id) : id_(id) {}
        HyperChartId GetId() const { return id_; }
        const char* what() const noexcept override {
            return "HyperChain: no hyper-chart of that id";
        }

      private:
        HyperChartId id_;
    };

    // A hyper-chart that cannot be chained with the first one.
    class InconsistentHyperChartException : public std::exception {
      public:
        InconsistentHyperChartException(HyperChartId id, std::string message)
            : id_(id), message_(std::move(message)) {}
        HyperChartId GetId() const { return id_; }
        const std::string& GetMessage() const { return message_; }
        const char* what() const noexcept override { return message_.c_str(); }

      private:
        HyperChartId id_;
        std::string message_;
    };

    // No stage, or a negative number of them. The collection refuses it like
    // an unknown member; it is never narrowed or read as a size.
    class InvalidCountException : public std::exception {
      public:
        explicit InvalidCountException(std::int32_t count) : count_(count) {}
        std::int32_t GetCount() const { return count_; }
        const char* what() const noexcept override { return "HyperChain: no stages"; }

      private:
        std::int32_t count_;
    };

    // count stages: hyper-chart ids[i] of pCC, fed through its Z when
    // mapping[i] is non-zero, else through its X. Every later member must
    // agree with the first in dimension, axis names and units and axis tree;
    // the first one's dimension must be one the corner slots can hold. The
    // id is drawn from idCounter only when the chain is made.
    HyperChain(std::int32_t count, const HyperChartId* ids, const std::int16_t* mapping,
               const HyperChartResolver* pCC, IdCounter& idCounter = HyperChainIdCounter());
    virtual ~HyperChain() = default;
    HyperChain(const HyperChain&) = delete;
    HyperChain& operator=(const HyperChain&) = delete;

    HyperChainId GetId() const { return hyperChainId_; }
    std::int32_t GetNumberOfStages() const {
        return static_cast<std::int32_t>(hyperCharts_.size());
    }
    // 2^(dimension - 3): the corners each stage is evaluated at.
    std::int32_t GetNumberOfCorners() const;

    // Brackets a, b, c, d (those beyond the dimension taken as 0) in the first
    // hyper-chart's axis tree and fills the corner table. Clears every corner
    // value first (the corner messages stay). -304 to -307 and -314 to -317
    // for the failing axis, with the first hyper-chart's prefix and the range
    // text appended to messages.
    ChartStatus GetAxes(double a, double b, double c, double d, std::ostream& messages);

    // Evaluates stage at every corner: stage 0 from first and second input,
    // a later stage from the answer the previous call left at each corner and
    // the second input. kIndexOutOfRange for a stage that does not exist;
    // otherwise the first negative corner status in corner order, else 0.
    ChartStatus EvaluateY(std::int32_t stage, double firstInput, double secondInput);

    // What the last GetAxes and EvaluateY left at corner; each output is
    // skipped when null. answer and second receive the locations of the
    // corner's answers, which the caller may change before the next stage;
    // they stay valid as long as the hyper-chain. kIndexOutOfRange for a
    // corner outside the dimension's corners.
    ChartStatus GetIntermediateValues(std::int32_t corner, double* xInput, double* zInput,
                                      double* a, double* b, double* c, double* d, double** answer,
                                      double** second, std::int16_t* status, std::string* message);

    // The last stage's corner answers interpolated linearly, axis by axis from
    // A, at the given axis values; the undefined value when a corner it uses
    // has none.
    double Interpolate() const;

    // The bracket found by the last GetAxes, and the value it was given.
    double GetLower(HyperAxis axis) const { return brackets_[Index(axis)].lower; }
    double GetUpper(HyperAxis axis) const { return brackets_[Index(axis)].upper; }
    double GetGiven(HyperAxis axis) const { return brackets_[Index(axis)].given; }

  private:
    struct CornerState {
        double xInput = 0.0;
        double zInput = 0.0;
        double answer = 0.0;
        double second = 0.0;
        std::int16_t status = 0;
        std::string message;
    };
    struct Bracket {
        double lower = 0.0;
        double upper = 0.0;
        double given = 0.0;
    };
    static std::size_t Index(HyperAxis axis) { return static_cast<std::size_t>(axis); }
    const HyperChart& First() const { return *hyperCharts_.front(); }
    void CheckAgainstFirst(const HyperChart& member) const;
    ChartStatus RecurseAxes(std::int32_t level, std::int32_t group,
                            const std::array<double, kAxes>& values, std::ostream& stream);

    std::vector<const HyperChart*> hyperCharts_;  // not owned: the collection destroys them
    std::vector<bool> mapping_;
    HyperChainId hyperChainId_ = 0;
    std::array<CornerState, kCornerSlots> corners_{};
    std::array<Bracket, kAxes> brackets_{};                              // indexed by HyperAxis
    std::array<std::array<double, kAxes>, kCornerSlots> cornerTable_{};  // [corner][HyperAxis]
};

}  // namespace chartlib
