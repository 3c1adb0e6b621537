/*
 * Works out the power required and maximum hover weights at the landing point for up to three
 * conditions, near the ground and out of ground effect. Each condition stores its capped power as
 * a result first, and hover then reads it back for the weight searches.
 */
#include "parametric/computations.h"
#include "parametric/condition_run.h"

namespace orvan {

namespace {

class Compute6007 : public ApxConditionRun<Compute6007, kResults6007, kFlags6007> {
  public:
    using ApxConditionRun::ApxConditionRun;

  private:
    friend ApxConditionRun;

    // Each pair holds a middle-condition result and its first-condition counterpart, such as the
    // capped powers 2 and 11.
    static constexpr ApxResultCopy kSingleUnitCopies[] = {{6, 15}, {2, 11}, {4, 14},
                                                          {1, 9},  {3, 13}, {0, 7}};
    // The midpoint (5) and the results of last_condition.
    static constexpr int kNotComputed[] = {5, 16, 12, 8, 10};

    // A condition's hover results for the capped power in result `power`: the
    // power required (where the condition has it) and the maximum hover
    // weight, at the model's height above ground and out of ground effect.
    struct Hover {
        int power;
        ApxSlot ground_required;
        ApxSlot ground_weight;
        ApxSlot ooge_required;
        ApxSlot ooge_weight;
    };
    // Leaves the records at the height out of ground effect. The weight is not changed here, so
    // there is none to restore between conditions.
    void hover(const Hover& h) {
        a_.a.heightAboveGround = d_.heightAboveGroundCopy;
        set_slot(h.ground_required, [&] { return required(); });
        set_slot(h.ground_weight, [&] { return hover_weight(r(h.power)); });
        a_.a.heightAboveGround = d_.oogeHeight;
        set_slot(h.ooge_required, [&] { return required(); });
        set_slot(h.ooge_weight, [&] { return hover_weight(r(h.power)); });
    }

    void start() {
        start_at(c_.landingPoint);
        a_.a.heightAboveGround = c_.heightAboveGround;
    }
    void first_condition() {
        // Hover means zero airspeed; the later conditions set no airspeed of their own and rely on
        // this one.
        a_.a.trueAirspeed = 0.0;
        condition(1, c_.firstCondition, 15, 2);
        cap_result(11, 5, 1, 0);
        hover({11, {13, 17}, {7, 11}, {14, 14}, {9, 8}});
    }
    void middle_condition() {
        // The middle condition lies halfway between the outer two: 2 and 6 give 4.
        r(5) = (c_.firstCondition + c_.lastCondition) / 2.0;
        condition(2, r(5), 6, 0);
        cap_result(2, 3, 0, 0);
        hover({2, {3, 15}, {0, 9}, {4, 12}, {1, 6}});
    }
    void last_condition() {
        condition(1, c_.lastCondition, 16, 1);
        cap_result(12, 4, 1, 0);
        hover({12, {}, {8, 10}, {}, {10, 7}});
    }
    void tail() { polar_pick(17, 18); }
};

}  // namespace

void APX_compute_6007(ConditionBlock block, ApxResultBlock<kResults6007>& results,
                      ApxRequestFlags<kFlags6007> flags, ApxModelData& data) {
    Compute6007(block, results, flags, data).run();
}

}  // namespace orvan
