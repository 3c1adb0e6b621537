// The warnings a parametric aircraft's calculation gives: each limit its
// condition passes, each real input beyond the limits its mode declares, and
// each output left undefined with the reason. The values follow the warning
// kinds: an input or output of the mode is given by its id, a threshold (a
// limit the mode does not show as an output) by its value, so that a caller
// reading "Input 1090 > Output 1765" finds both in its grids.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvan {

struct AircraftRecord;

// One side of a limit warning: an input or output of the current mode, or,
// where the mode lists no such input or output (or id is 0), a threshold
// named by `words`.
struct LimitOperand {
    enum class Side : std::uint8_t { input, output };
    Side side = Side::output;
    std::int16_t id = 0;
    double value = 0.0;
    std::string_view words;  // its name where the mode gives none
};

class BridgeWarnings {
  public:
    explicit BridgeWarnings(AircraftRecord& record) : rec_(record) {}

    // The name the mode gives an input or output, or `fallback` where it
    // lists none.
    std::string input_name(std::int16_t id, std::string_view fallback) const;
    std::string output_name(std::int16_t id, std::string_view fallback) const;

    // "<quantity> ABOVE <limit>" when both are known and the quantity's value
    // is greater.
    void above(const LimitOperand& quantity, const LimitOperand& limit);
    // "<output> NOT COMPUTED: <why>" for an output the mode lists, a note
    // whose values are `first` `relation` `second` as the reason has them.
    void not_computed(std::int16_t output_id, std::string_view why, double first = 0.0,
                      std::int32_t relation = 0, double second = 0.0);
    // A plain note.
    void note(std::string_view text);
    // For each real input of the mode outside the limits it declares (an
    // undefined one aside): "<input> BELOW DECLARED MINIMUM" or "ABOVE
    // DECLARED MAXIMUM", the input's id against the limit passed.
    void beyond_declared_limits();

  private:
    bool lists(const LimitOperand& operand) const;
    void add(std::int32_t kind, const std::string& text, double first, std::int32_t relation,
             double second);

    AircraftRecord& rec_;
};

}  // namespace orvan
