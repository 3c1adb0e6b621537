// The twin trainer's data, and its test twin's, is consistent with itself and
// with the closed forms written beside it, so that engine tests can rely on
// those forms.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "models/sample_model.h"
#include "models/sample_models.h"
#include "models/step_exercises.h"

namespace {

using modelkit::Continuation;
using modelkit::Equation;
using modelkit::Model;

// Built on the first call and kept until the program ends, so the references that equation() and
// the tests take into it stay valid from one call to the next.
const Model& sample() {
    static const Model model = sample_models::sample_model();
    return model;
}

// The twin trainer and its test twin.
const std::vector<Model>& both() {
    static const std::vector<Model> models{sample_models::sample_model(),
                                           sample_models::step_exercises_model()};
    return models;
}

// Equations are numbered from 1 and stored from 0, so equation 1 is element 0. The number has to
// be that of an equation's first record: std::get throws when the element is a Continuation, and
// at() throws when it lies past the end. Number 0 wraps to a huge index and throws as well.
const Equation& equation(int number) {
    return std::get<Equation>(sample().tables.equations.at(static_cast<std::size_t>(number - 1)));
}

// Coefficient k (from 1) of equation n, looking into its continuation past 20.
float coefficient(int n, int k) {
    // The record after equation n has index n, because equation n itself sits at n - 1.
    // Coefficient 21 is therefore element 0 of that next record, and coefficient 24 is element 3.
    if (k <= 20) return equation(n).coefficients.at(static_cast<std::size_t>(k - 1));
    const auto& more =
        std::get<Continuation>(sample().tables.equations.at(static_cast<std::size_t>(n)));
    return more.coefficients.at(static_cast<std::size_t>(k - 21));
}

// Sum of coefficient k a^j b^i, k = i nA + j + 1, with the answer scale undone.
double polynomial(int n, double a, double b) {
    // The powers of a run fastest. With three powers of a, the term a^2 b has i = 1 and j = 2 and
    // takes coefficient 1 * 3 + 2 + 1 = 6.
    const Equation& e = equation(n);
    double sum = 0.0;
    for (int i = 0; i < e.powers_b; ++i) {
        for (int j = 0; j < e.powers_a; ++j) {
            sum += coefficient(n, i * e.powers_a + j + 1) * std::pow(a, j) * std::pow(b, i);
        }
    }
    // The coefficients are stored multiplied by a power of ten: with scale_answer 2 a sum of 78800
    // stands for 788.
    return sum / std::pow(10.0, e.scale_answer);
}

TEST(SampleModel, EquationsGiveTheirClosedFormsAtHandWorkedPoints) {
    // The sums beside equations 1 and 2 fit 100 + 50a + 20b + 2ab and -650 + 100a + 20b + 2ab.
    // These meet at a = 15 for every b, since both give 850 before the terms in b; the third check
    // holds them to that at b = 3.
    EXPECT_DOUBLE_EQ(polynomial(1, 12.0, 2.0), 788.0);                     // 100 + 600 + 40 + 48
    EXPECT_DOUBLE_EQ(polynomial(2, 18.0, 4.0), 1374.0);                    // -650 + 1800 + 80 + 144
    EXPECT_DOUBLE_EQ(polynomial(1, 15.0, 3.0), polynomial(2, 15.0, 3.0));  // 1000 either side
    EXPECT_DOUBLE_EQ(polynomial(3, 1000.0, 2.0), 1278.0);                  // 1250 + 20 + 8
    // Together with the line above, this tells the odd power of b from the even one: only the 20
    // changes sign, while the 8 from the square stays.
    EXPECT_DOUBLE_EQ(polynomial(3, 1000.0, -2.0), 1238.0);                 // 1250 - 20 + 8
    EXPECT_DOUBLE_EQ(polynomial(2, 22.0, 8.0), 2062.0);  // -650 + 2200 + 160 + 352
    // With both inputs 0 only the constant term is left, because std::pow(0, 0) is 1 and higher
    // powers of 0 vanish. These four lines therefore check the first coefficient and the answer
    // scale alone.
    EXPECT_DOUBLE_EQ(polynomial(5, 0.0, 0.0), 0.75);     // corner (0, 0): -20 C
    EXPECT_DOUBLE_EQ(polynomial(8, 0.0, 0.0), 1.125);    // corner (1, 1)
    EXPECT_DOUBLE_EQ(polynomial(10, 0.0, 0.0), 1.25);    // corner (2, 1)
    EXPECT_DOUBLE_EQ(polynomial(18, 0.0, 0.0), 1.75);    // corner (6, 1): 40 C
}

// The takeoff tables reach every input's declared limits: the index table's
// temperatures and altitudes, the equations' weights and altitudes.
TEST(SampleModel, TakeoffTablesCoverTheDeclaredLimits) {
    const auto& index = sample().tables.indexes.at(0);
    for (const auto& input : sample().modes.at(0).inputs) {
        if (input.id == sample_models::kTakeoffTemperature) {
            // front() and back() are taken as the lowest and highest value, which holds only while
            // the index lists its values in ascending order.
            EXPECT_LE(index.first_values.front(), input.real_minimum);
            EXPECT_GE(index.first_values.back(), input.real_maximum);
        }
        if (input.id == sample_models::kPressureAltitude) {
            EXPECT_LE(index.second_values.front(), input.real_minimum);
            EXPECT_GE(index.second_values.back(), input.real_maximum);
            // The equations hold their limits in thousands and the inputs in single units, so a
            // high_b of 8 covers altitudes up to 8000.
            EXPECT_GE(equation(1).high_b * 1000.0, input.real_maximum);
        }
        if (input.id == sample_models::kGrossWeight) {
            // Equations 1 and 2 share the weight range: the first has to reach down to the
            // lightest weight, the second up to the heaviest.
            EXPECT_LE(equation(1).low_a * 1000.0, input.real_minimum);
            EXPECT_GE(equation(2).high_a * 1000.0, input.real_maximum);
        }
    }
}

TEST(SampleModel, EveryReferencedTableRecordExists) {
    for (const Model& model : both()) {
        SCOPED_TRACE(model.info.title);
        const auto& t = model.tables;
        // Tests the upper end only. Numbers count from 1, so n may equal the count, and 0 passes
        // too; where a record is required the caller adds its own p >= 1.
        const auto exists = [](int n, std::size_t count) { return n <= static_cast<int>(count); };
        for (const auto& p : t.polyindexes) {
            EXPECT_TRUE(exists(p.index, t.indexes.size())) << p.name;
            for (int e : p.equations) EXPECT_TRUE(exists(e, t.equations.size())) << p.name;
            for (int l : p.limits) EXPECT_TRUE(exists(l, t.limits.size())) << p.name;
        }
        for (const auto& index : t.indexes) {
            // The grid has one row for each first value and, in each row, one cell for each second
            // value.
            ASSERT_EQ(index.grid.size(), index.first_values.size());
            for (const auto& row : index.grid) {
                ASSERT_EQ(row.size(), index.second_values.size());
                for (int p : row) EXPECT_TRUE(p >= 1 && exists(p, t.polyindexes.size()));
            }
        }
        for (std::size_t k = 0; k < t.equations.size(); ++k) {
            if (const auto* e = std::get_if<Equation>(&t.equations[k])) {
                EXPECT_TRUE(exists(e->link, t.equations.size()));
                // One record holds up to 20 coefficients. Five powers by four fit exactly; six by
                // four make 24, and the last four go into a Continuation. Element k is equation k
                // + 1, so the element after it must be that Continuation, and the bound is
                // asserted before it is read.
                if (e->powers_a * e->powers_b > 20) {
                    ASSERT_LT(k + 1, t.equations.size());
                    EXPECT_TRUE(std::holds_alternative<Continuation>(t.equations[k + 1]));
                }
            }
        }
        for (const auto& l : t.limits) EXPECT_TRUE(exists(l.next, t.limits.size()));
    }
}

TEST(SampleModel, EveryProgramEndsAndEveryJumpLandsOnAStep) {
    for (const Model& model : both()) {
        SCOPED_TRACE(model.info.title);
        // The return type is written out because a lambda returning both &m and nullptr cannot
        // have it deduced. The pointer leads into model and is null when no mode has the id.
        const auto find_mode = [&model](int id) -> const modelkit::Mode* {
            for (const auto& m : model.modes) {
                if (m.id == id) return &m;
            }
            return nullptr;
        };
        for (const auto& mode : model.modes) {
            // back() on an empty list is undefined, so modes without steps are passed over first.
            if (mode.steps.empty()) continue;
            EXPECT_EQ(mode.steps.back().result_id, -1) << mode.id;
            for (const auto& step : mode.steps) {
                if (step.result_id == -1) continue;
                // Kinds 1 to 6 jump within the same mode. Targets count from 0, so in a mode of
                // five steps the highest one allowed is 4.
                if (step.branch_kind >= 1 && step.branch_kind <= 6) {
                    EXPECT_LT(step.target_step, static_cast<int>(mode.steps.size())) << mode.id;
                }
                // Kind 7 jumps into another mode: compare_id then holds that mode's id, and
                // target_step is measured against that mode's steps. The assertion stops the test
                // before a null target is read.
                if (step.branch_kind == 7) {
                    const auto* target = find_mode(step.compare_id);
                    ASSERT_NE(target, nullptr) << mode.id;
                    EXPECT_LT(step.target_step, static_cast<int>(target->steps.size()));
                }
                const int op = step.operation;
                // Three ranges of operation carry a polyindex number: 3, -1003 and -2003 all give
                // 3. The -2001 range must be tried first, since its values also satisfy <= -1001
                // and -2003 would come out as 1003. Anything from 0 down to -1000 gives 0, which
                // passes the check.
                const int polyindex = op > 0        ? op
                                      : op <= -2001 ? -op - 2000
                                      : op <= -1001 ? -op - 1000
                                                    : 0;
                EXPECT_LE(polyindex, static_cast<int>(model.tables.polyindexes.size()));
            }
        }
    }
}

// What a user reads: no two outputs of a mode share a name, and every default
// lies inside its input's declared limits.
TEST(SampleModel, OutputNamesDifferAndDefaultsLieInsideTheLimits) {
    for (const Model& model : both()) {
        for (const auto& mode : model.modes) {
            std::set<std::string> names;
            for (const auto& output : mode.outputs) {
                // insert() answers false in second when the name is already in the set; the set is
                // new for each mode, so two modes may use the same name.
                EXPECT_TRUE(names.insert(output.name).second)
                    << model.info.title << " mode " << mode.id << ": " << output.name;
            }
            for (const auto& input : mode.inputs) {
                if (input.type == modelkit::InputType::real) {
                    EXPECT_GE(input.real_default, input.real_minimum) << mode.id << " " << input.id;
                    EXPECT_LE(input.real_default, input.real_maximum) << mode.id << " " << input.id;
                }
            }
        }
    }
}

TEST(SampleModel, TakeoffModeHasAnInputOfEveryType) {
    std::set<modelkit::InputType> types;
    for (const auto& mode : sample().modes) {
        if (mode.id != sample_models::kTakeoffMode) continue;
        for (const auto& input : mode.inputs) types.insert(input.type);
    }
    // The set keeps each type once, so several inputs of one type do not make up for a missing
    // one.
    EXPECT_EQ(types.size(), 4u);
}

TEST(SampleModel, NamesTablesByUpperCasePrefixesWrittenInLowerCase) {
    for (const auto& prefix : sample().info.prefixes) EXPECT_EQ(prefix, "SAMPLE");
    EXPECT_EQ(sample().file_name, "sample");
    EXPECT_LE(sample().tables.header.version, sample().header.version);
}

}  // namespace
