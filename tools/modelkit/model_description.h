// Plain descriptions of a step-programmed model and its four table files, as
// the kit authors them. These are the kit's own types: the files they turn
// into are read back only by the engine's readers, never by this code.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace modelkit {

// The 35-byte head of the model file and of every table file (the creator
// letter comes from the byte order the file is written in).
struct FileHeader {
    std::string date{};  // at most 26 characters
    float spare = 0.0f;  // carried but never interpreted
    float version = 4.07f;
};

enum class InputType : std::int16_t { real = 0, enum_id = 1, integer = 2, enum_value = 3 };

// An enumeration item: integer items carry an id, real items a value; the
// file holds only the one the owner's type asks for.
struct EnumItem {
    std::int16_t id = 0;
    double value = 0.0;
    std::string label{};  // at most 40 characters
};

struct ModeDescriptor {
    std::int16_t category = 0;
    std::string name{};  // at most 40 characters
    std::int16_t type_mask = 2;
    std::int16_t old_mode_id = 0;
    bool enabled = true;
};

struct Input {
    std::int16_t id = 0;
    std::string name{};   // at most 40 characters
    std::string units{};  // at most 20 characters
    bool iterate = false;
    std::int16_t iterate_order = 0;
    double iterate_step = 0.0;
    InputType type = InputType::real;
    double real_minimum = 0.0, real_maximum = 0.0, real_default = 0.0;           // type real
    std::int16_t integer_minimum = 0, integer_maximum = 0, integer_default = 0;  // type integer
    std::int16_t enum_default = 0;                                               // enum types
    std::vector<EnumItem> items{};                                               // enum types
};

struct Output {
    std::int16_t id = 0;
    std::string name{};   // at most 40 characters
    std::string units{};  // at most 20 characters
    InputType type = InputType::real;
    std::vector<EnumItem> items{};  // enum types
};

// One step of a mode's program, written as 14 shorts in this order.
struct Step {
    std::int16_t result_id = 0;  // -1: end of the program
    std::int16_t branch_kind = 0;
    std::int16_t compare_id = 0;
    std::int16_t target_step = 0;
    std::int16_t operation = 0;
    std::array<std::int16_t, 8> operands{};
    std::int16_t error_code = 0;
};

inline constexpr Step kEndMarker{.result_id = -1};

struct Mode {
    std::int16_t id = 0;
    ModeDescriptor descriptor{};
    std::vector<Input> inputs{};
    std::vector<Output> outputs{};
    std::vector<Step> steps{};
};

struct Constant {
    std::int16_t id = 0;
    double value = 0.0;
};

// Prefixes in order: ".pxf", ".pyf", ".pnx", ".plm".
struct ModelInfo {
    std::string title{};                        // at most 40 characters
    std::array<std::string, 4> prefixes{};      // at most 20 characters each
    std::array<std::string, 2> descriptions{};  // at most 80 characters each
    std::int16_t value = 0;
};

// ".pyf" records: an equation, or coefficients 21 to 50 of the equation
// numbered one less, or a record of another type whose type alone is written.
struct Equation {
    std::int16_t link = 0;
    std::array<std::int16_t, 2> spare{};
    std::int16_t scale_a = 0, scale_b = 0, scale_answer = 0;
    std::int16_t form = 0;
    std::int16_t swap = 0;
    std::int16_t powers_a = 1, powers_b = 1;
    float low_a = 0.0f, high_a = 0.0f, low_b = 0.0f, high_b = 0.0f;
    std::array<float, 20> coefficients{};
};

struct Continuation {
    std::array<float, 30> coefficients{};
};

struct OtherEquationRecord {
    std::int16_t type = 0;
};

using EquationRecord = std::variant<Equation, Continuation, OtherEquationRecord>;

// ".pxf" record: an index table number (0 for none) or up to five stages.
struct Polyindex {
    std::array<std::int16_t, 2> spare{};
    std::int16_t index = 0;
    std::array<std::int16_t, 5> equations{};
    std::array<std::int16_t, 5> limits{};
    std::string name{};  // at most 49 characters
};

// ".pnx" record: grid[r][c] is the polyindex at first value r, second value c.
struct IndexTable {
    std::array<std::int16_t, 2> spare{};
    std::vector<float> first_values{};   // at most 40, ascending
    std::vector<float> second_values{};  // at most 16, ascending
    std::vector<std::vector<std::int16_t>> grid{};
};

// ".plm" record: a limit curve of up to 16 points.
struct Limit {
    std::int16_t next = 0;
    std::array<std::int16_t, 2> spare{};
    std::int16_t kind = 0;
    std::vector<float> abscissae{};
    std::vector<float> lows{};
    std::vector<float> highs{};
};

// Record k of each file is element k - 1 of its vector.
struct Tables {
    FileHeader header{};
    std::vector<EquationRecord> equations{};
    std::vector<Polyindex> polyindexes{};
    std::vector<IndexTable> indexes{};
    std::vector<Limit> limits{};
};

struct Model {
    std::string file_name{};  // the model file is <file_name><extension>
    std::string extension{".fpx"};  // ".apx" for a parametric model
    FileHeader header{};
    std::int16_t model_id = 0;
    ModelInfo info{};
    std::vector<Constant> constants{};
    std::vector<Mode> modes{};
    Tables tables{};
};

}  // namespace modelkit
