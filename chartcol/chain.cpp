/*
 * Runs a value through a fixed series of charts, each stage's Y becoming one input of the next
 * while the caller supplies the other. The constructor resolves ids to chart pointers once, so the
 * charts must outlive the chain. Evaluation keeps its running state in locals and sorts each
 * chart's status into carry on, carry on but flag it, or stop.
 */
#include "chain.h"

#include <cassert>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>

#include "chart_math.h"

namespace chartlib {

namespace {

bool IsCorner(ChartStatus status) {
    return status == ChartStatus::kCornerUpperLeft || status == ChartStatus::kCornerUpperRight ||
           status == ChartStatus::kCornerLowerRight || status == ChartStatus::kCornerLowerLeft;
}

// How a stage's result lets the chain go on.
enum class Carry {
    kAnswer,   // the stage answered: carry its Y
    kLimit,    // Y beyond a limit: carry the limit, and say so at the end
    kFlagged,  // two answers or a corner extension: carry the first Y, and say so
    kStop,     // no usable value: the chain ends here
};

// Range failures on X or Z land in kStop: with no Y read there is nothing to carry. Only a Y
// beyond its own limits has a limit to stand in for it.
Carry Classify(ChartStatus result) {
    if (ToCode(result) >= 0) return Carry::kAnswer;
    if (result == ChartStatus::kYAboveMax || result == ChartStatus::kYBelowMin) {
        return Carry::kLimit;
    }
    if (result == ChartStatus::kTwoAnswers || IsCorner(result)) return Carry::kFlagged;
    return Carry::kStop;
}

}  // namespace

IdCounter& ChainIdCounter() {
    static IdCounter counter(0);
    return counter;
}

Chain::Chain(std::int32_t count, const ChartId* ids, const std::int16_t* mapping,
             const ChartResolver* pCC, IdCounter& idCounter) {
    assert(pCC != nullptr && "NULL pCC parameter in Chain::Chain");
    // Must come before the cast below, where -1 would turn into a huge size.
    if (count < 0) throw InvalidCountException(count);
    assert((count == 0 || ids != nullptr) && "NULL ids parameter in Chain::Chain");
    assert((count == 0 || mapping != nullptr) && "NULL mapping parameter in Chain::Chain");
    const auto stages = static_cast<std::size_t>(count);
    charts_.reserve(stages);
    mapping_.reserve(stages);
    for (std::size_t i = 0; i < stages; ++i) {
        // The same id may appear more than once; its stages then share one chart.
        const Chart* chart = pCC->FindChart(ids[i]);
        if (chart == nullptr) throw InvalidIdException(ids[i]);
        charts_.push_back(chart);
        mapping_.push_back(mapping[i] != 0);
    }
    // Drawn last, so a construction that throws uses up no id.
    chainId_ = idCounter.Next();
}

const Chart& Chain::GetChart(std::int32_t stage) const {
    assert(stage >= 0 && stage < GetNumberOfStages() && "Invalid stage in Chain::GetChart");
    return *charts_[static_cast<std::size_t>(stage)];
}

bool Chain::GetMapping(std::int32_t stage) const {
    assert(stage >= 0 && stage < GetNumberOfStages() && "Invalid stage in Chain::GetMapping");
    return mapping_[static_cast<std::size_t>(stage)];
}

ChartStatus Chain::Evaluate(double input, const double* secondInputs, double* y,
                            std::int16_t* statuses, std::ostream& messages) const {
    assert(y != nullptr && "Invalid y parameter in Chain::Evaluate");
    assert((charts_.empty() || secondInputs != nullptr) &&
           "Invalid secondInputs parameter in Chain::Evaluate");
    *y = kUndefinedValue;
    if (statuses != nullptr) {
        for (std::size_t i = 0; i < charts_.size(); ++i) statuses[i] = 0;
    }
    // With no stages the loop is skipped and the input itself comes back as the answer.
    double value = input;
    ChartStatus status = ChartStatus::kSuccess;
    for (std::size_t i = 0; i < charts_.size(); ++i) {
        std::ostringstream local;
        local.imbue(std::locale::classic());
        // With mapping {0, 1}, input 5 and secondInputs {2, 7}, stage 0 reads X = 5, Z = 2; if it
        // yields 3, stage 1 reads X = 7, Z = 3.
        const double x = mapping_[i] ? secondInputs[i] : value;
        const double z = mapping_[i] ? value : secondInputs[i];
        double y1 = kUndefinedValue;
        double y2 = kUndefinedValue;
        double yLimit = kUndefinedValue;
        const ChartStatus result = charts_[i]->EvaluateY(x, z, &y1, &y2, &yLimit, local);
        if (statuses != nullptr) statuses[i] = ToCode(result);
        switch (Classify(result)) {
            case Carry::kAnswer:
                value = y1;
                break;
            case Carry::kLimit:
                value = yLimit;
                // Sticky: a later plain answer does not reset it, though a later stop returns its
                // own code instead.
                status = ChartStatus::kChainPassedLimit;
                break;
            case Carry::kFlagged:
                // y2 is dropped, so a second answer never reaches the next stage.
                value = y1;
                status = ChartStatus::kChainPassedLimit;
                break;
            case Carry::kStop:
                messages << local.str();
                // *y is still undefined here, and the statuses of the stages after this one stay
                // 0.
                return result;
        }
        // A stage that passed its value on keeps its text to itself.
    }
    *y = value;
    return status;
}

}  // namespace chartlib
