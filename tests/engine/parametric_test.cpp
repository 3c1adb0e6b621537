/*
 * Checks the parametric model's state around its calculation: texts joined from the two lists,
 * arrays sized from them, the making and freeing of the current model, and what a calculation does
 * to an aircraft record. Some tests use state shared by the whole process, namely the model that
 * APX_make_model hands out and APX_model reports, and the AircraftList singleton. Those that fill
 * it free the model or empty the list before they end, so a later test does not depend on the run
 * order.
 */
#include "parametric/apx_model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "aircraft_list.h"
#include "orvan32.h"

namespace {

using orvan::ApxModelData;
using orvan::ParametricModel;

TEST(ParametricModel, JoinedNamesOfEmptyListsAreEmpty) {
    const ApxModelData data;
    EXPECT_EQ(orvan::APX_join_list1_names(data), "");
    EXPECT_EQ(orvan::APX_join_list2_names(data), "");
}

TEST(ParametricModel, JoinsNamesInListOrderWithCommas) {
    ApxModelData data;
    data.list1 = {{"GEAR"}, {"FLAPS"}, {"STORES"}};
    data.list2 = {{"ONE"}};
    EXPECT_EQ(orvan::APX_join_list1_names(data), "GEAR,FLAPS,STORES");
    EXPECT_EQ(orvan::APX_join_list2_names(data), "ONE");
}

TEST(ParametricModel, ListSetUpRebuildsTextsAndSizesArraysPerEntry) {
    ParametricModel model;
    model.data.list1 = {{"A"}, {"B"}};
    orvan::APX_setup_list_arrays(model);
    EXPECT_EQ(model.data.list1_names, "A,B");
    EXPECT_EQ(model.lists.results_7023[0].size(), 2u);
    EXPECT_EQ(model.lists.flags_7024[1].size(), 0u);

    // The first list still has two entries, so a second set-up must size the 7023 arrays to 2
    // again, not 4, while the 7024 arrays grow from 0 to 3.
    model.data.list2 = {{"C"}, {"D"}, {"E"}};
    orvan::APX_setup_list_arrays(model);  // an earlier set-up is replaced
    EXPECT_EQ(model.data.list2_names, "C,D,E");
    EXPECT_EQ(model.lists.results_7024[1].size(), 3u);
    EXPECT_EQ(model.lists.flags_7023[0].size(), 2u);
}

TEST(ParametricModel, ConfigurationThatCannotBeReadLeavesTheBlocks) {
    ParametricModel model;
    // The read returns nothing to check, so 5.0 marks the block and would show an overwrite.
    model.conditions.line3_value1 = 5.0;
    orvan::APX_read_cfg("/nonexistent/dir/none.cfg", model);
    EXPECT_EQ(model.conditions.line3_value1, 5.0);
}

TEST(ParametricModel, DataReaderClosesTheStreamItIsGiven) {
    ApxModelData data;
    orvan::APX_read_xpt(orvan::XptStream(std::tmpfile()), data);  // the leak check sees a close
    orvan::APX_read_xpt(orvan::XptStream(), data);
    EXPECT_TRUE(data.list1.empty());
}

TEST(ParametricModel, FreeingDataKeepsTheModelAndFreeingTheModelForgetsIt) {
    ParametricModel& model = orvan::APX_make_model();
    model.data.list1 = {{"A"}};
    orvan::APX_setup_list_arrays(model);
    model.companion = 7;
    ASSERT_EQ(orvan::APX_model(), &model);

    orvan::APX_free_model_data(model);
    EXPECT_TRUE(model.data.list1.empty());
    EXPECT_EQ(model.data.list1_names, "");
    EXPECT_TRUE(model.lists.results_7023[0].empty());
    EXPECT_EQ(orvan::APX_model(), &model);

    orvan::APX_free_model();
    EXPECT_EQ(orvan::APX_model(), nullptr);
}

TEST(ParametricModel, AFreshModelStartsEmpty) {
    // This model is not freed first: the second make alone must get rid of the 3.0.
    orvan::APX_make_model().conditions.second_real = 3.0;
    const ParametricModel& fresh = orvan::APX_make_model();
    EXPECT_EQ(fresh.conditions.second_real, 0.0);
    EXPECT_EQ(fresh.companion, 0);
    orvan::APX_free_model();
}

TEST(ParametricCalc, UnknownAircraftIsMinusOne) {
    orvan::AircraftList::instance().remove_all();
    EXPECT_EQ(orvan::APX_calc(1), -1);
}

TEST(ParametricCalc, EmptiesTheErrorListAndLeavesOutputsUndefined) {
    auto& list = orvan::AircraftList::instance();
    list.remove_all();
    auto record = std::make_unique<orvan::AircraftRecord>();
    record->errors.add(-3, "from the last calculation");
    record->outputs = {{201, ORVAN_UNDEFINED}};
    // Ownership moves to the list on the next line, so this pointer is good only until remove_all.
    orvan::AircraftRecord* raw = record.get();
    list.add(2, std::move(record));

    // A result of 0 does not mean that outputs were computed: the one output stays undefined.
    EXPECT_EQ(orvan::APX_calc(2), 0);
    EXPECT_EQ(raw->errors.count(), 0);
    EXPECT_EQ(raw->errors.last_code(), 0);
    EXPECT_EQ(raw->outputs[0].value, ORVAN_UNDEFINED);
    list.remove_all();
}

}  // namespace
