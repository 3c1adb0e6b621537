// A chain of charts read one after another: the Y read off each chart is
// carried to the next chart as its X, or as its Z where the chain's mapping
// says so. The chain refers to charts owned by a collection; it owns none and
// never changes after it is made.
#pragma once

#include <cstdint>
#include <exception>
#include <iosfwd>
#include <vector>

#include "chart.h"
#include "chart_status.h"

namespace chartlib {

using ChainId = std::int32_t;

// Finds a chart of a collection by id: null when the collection has none.
class ChartResolver {
  public:
    virtual ~ChartResolver() = default;
    virtual const Chart* FindChart(ChartId id) const = 0;
};

// A process-wide issuer of ids: each successful construction draws the next
// value; ids are never handed out twice and never go back.
class IdCounter {
  public:
    explicit constexpr IdCounter(std::int32_t first) : next_(first) {}
    IdCounter(const IdCounter&) = delete;
    IdCounter& operator=(const IdCounter&) = delete;
    // The value the next draw will give, without drawing it.
    std::int32_t Peek() const { return next_; }
    std::int32_t Next() { return next_++; }

  private:
    std::int32_t next_;
};

// The counter every chain of the process draws from; it starts at 0.
IdCounter& ChainIdCounter();
// Draws the next ChainId from the process-wide counter.
inline ChainId NextChainId() {
    return ChainIdCounter().Next();
}

class Chain {
  public:
    // A member id that names no chart of the collection.
    class InvalidIdException : public std::exception {
      public:
        explicit InvalidIdException(ChartId id) : id_(id) {}
        ChartId GetId() const { return id_; }
        const char* what() const noexcept override { return "Chain: no chart of that id"; }

      private:
        ChartId id_;
    };

    // A negative number of stages. The collection refuses it like an unknown
    // member; it is never narrowed or read as a size.
    class InvalidCountException : public std::exception {
      public:
        explicit InvalidCountException(std::int32_t count) : count_(count) {}
        std::int32_t GetCount() const { return count_; }
        const char* what() const noexcept override { return "Chain: negative stage count"; }

      private:
        std::int32_t count_;
    };

    // count stages: chart ids[i] of pCC, fed through its Z when mapping[i] is
    // non-zero, else through its X. The id is drawn from idCounter only when
    // every member was found.
    Chain(std::int32_t count, const ChartId* ids, const std::int16_t* mapping,
          const ChartResolver* pCC, IdCounter& idCounter = ChainIdCounter());
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;

    ChainId GetId() const { return chainId_; }
    std::int32_t GetNumberOfStages() const { return static_cast<std::int32_t>(charts_.size()); }
    const Chart& GetChart(std::int32_t stage) const;
    bool GetMapping(std::int32_t stage) const;

    // Runs the stages in order from input; secondInputs holds one value per
    // stage (the input the carried value does not take). *y receives the
    // last stage's answer, or the undefined value when a stage gives none.
    // statuses, when given, receives each stage's result (0 for a stage not
    // run). 0, kChainPassedLimit when a value was carried past a limit, two
    // answers or a corner extension, else the failing stage's own code with
    // its text appended to messages.
    ChartStatus Evaluate(double input, const double* secondInputs, double* y,
                         std::int16_t* statuses, std::ostream& messages) const;

  private:
    std::vector<const Chart*> charts_;  // not owned: the collection destroys the charts
    std::vector<bool> mapping_;
    ChainId chainId_ = 0;
};

}  // namespace chartlib
