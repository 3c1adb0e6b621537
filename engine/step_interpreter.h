// The step interpreter: runs the current mode of a step-programmed aircraft as
// a small program. Each step computes one value (a polyindex of the table files
// or a built-in operation), stores it into a step variable and goes on to the
// next step, jumps to another step on a comparison, or jumps into the steps of
// another mode. Failures go into the aircraft's error list; a run answers the
// aircraft's last error code, 0 when nothing failed.
#pragma once

#include <cstdint>

#include "aircraft_record.h"

namespace orvan {

// Error codes the interpreter itself reports (the table evaluations add their
// own).
enum StepError : std::int16_t {
    kStepTasBelowZero = -2,      // "True airspeed < 0 Knots."
    kStepWindBelowZero = -3,     // wind speed, wind or gust magnitude below 0
    kStepInvalidOperation = -4,  // "Invalid step referenced."
    kStepInvalidBranch = -5,     // "Invalid step comparision."
    kStepDivisionByZero = -6,    // "Attempted division by zero."
    kStepTasTooLow = -13,        // "True airspeed too low."
    kStepInvalidJump = -19,      // "Invalid mode specified in jump."
    kStepNoSteps = -20,          // "Aircraft has no steps to execute."
    kStepBudgetExhausted = -38,  // the program ran kStepBudget steps without ending
};

// Steps one run may execute. Well-formed programs end long before; a program
// whose jumps never reach an end marker is stopped here with
// kStepBudgetExhausted.
inline constexpr std::int32_t kStepBudget = 1'000'000;  // steps

// What STEP_execute says about the program.
inline constexpr std::int16_t kStepContinues = 0;
inline constexpr std::int16_t kStepProgramEnded = -1;

// Runs the current mode of aircraft aircraft_id: -1 for an unknown aircraft,
// else the result of STEP_run.
std::int16_t ACFT_calc_steps(std::int16_t aircraft_id);

// Empties the error list and runs the current mode's program from step 0 until
// an end marker. Returns the aircraft's last error code (0 when nothing
// failed), kStepNoSteps when there is no current mode or it has no steps, or
// kStepBudgetExhausted when the program does not end.
std::int16_t STEP_run(AircraftRecord& record);

// Executes step step_index of the current mode and moves step_index (and, on
// a jump into another mode, the current mode) on. Returns kStepProgramEnded
// when the step there is an end marker, or when the step's branch kind is
// unknown (the program cannot go on); kStepContinues otherwise.
std::int16_t STEP_execute(AircraftRecord& record, std::int16_t& step_index);

}  // namespace orvan
