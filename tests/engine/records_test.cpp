/*
 * Pins down the behaviour of the record types in memory, without any file: their type numbers,
 * their initial state, and how their text is cut and trimmed. Text is stored as assigned, up to
 * its width, and trimming happens only when a prefix or description is asked for.
 */
#include "records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using orvan::InputDefinition;
using orvan::InputType;
using orvan::ModelFilePrefix;
using orvan::ModelInfo;

// These numbers are stored in files as the input's type, so renumbering the enumerators would make
// existing files read as other types.
TEST(Records, InputTypesKeepTheirFileNumbers) {
    EXPECT_EQ(static_cast<std::int16_t>(InputType::real), 0);
    EXPECT_EQ(static_cast<std::int16_t>(InputType::enum_int), 1);
    EXPECT_EQ(static_cast<std::int16_t>(InputType::integer), 2);
    EXPECT_EQ(static_cast<std::int16_t>(InputType::enum_real), 3);
}

// Reading relies on this state, since members that a file form lacks keep their initial value.
TEST(Records, NewRecordsStartZeroAndEmpty) {
    const orvan::FlightMode mode;
    EXPECT_EQ(mode.id, 0);
    EXPECT_TRUE(mode.inputs.empty());
    EXPECT_TRUE(mode.outputs.empty());
    EXPECT_TRUE(mode.steps.empty());
    EXPECT_FALSE(mode.descriptor.enabled);
    EXPECT_EQ(mode.descriptor.name.view(), "");

    const InputDefinition definition;
    EXPECT_EQ(definition.iterate_count, 0);
    EXPECT_EQ(definition.real_default, 0.0);
    EXPECT_TRUE(definition.items.empty());

    const orvan::StepRecord step;
    for (const std::int16_t field : step.fields) EXPECT_EQ(field, 0);
}

TEST(Records, NameSetterKeepsFortyCharactersAndTerminates) {
    const std::string long_name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghi";  // 45
    ASSERT_EQ(long_name.size(), 45u);
    InputDefinition definition;
    definition.name.assign(long_name);
    EXPECT_EQ(definition.name.view(), long_name.substr(0, 40));
    // The terminator sits behind the 40 characters, so the storage needs a 41st place.
    EXPECT_EQ(definition.name.data()[40], '\0');
}

// Blanks go from both ends, so a text of blanks alone becomes empty. The tab is kept and also
// shields whatever follows it.
TEST(Records, ModelInfoTrimsPrefixesAndDescriptionsButNotTheTitle) {
    ModelInfo info;
    info.title.assign("  HEAVY LIFTER  ");
    info.prefixes[0].assign("  PX1   ");
    info.prefixes[1].assign("EQ2      ");
    info.prefixes[2].assign("   IX3");
    info.prefixes[3].assign("\tLM4 ");  // only blanks are trimmed
    info.descriptions[0].assign("   first line   ");
    info.descriptions[1].assign("                ");

    EXPECT_EQ(info.title.view(), "  HEAVY LIFTER  ");
    EXPECT_EQ(info.prefix(ModelFilePrefix::polyindex), "PX1");
    EXPECT_EQ(info.prefix(ModelFilePrefix::equation), "EQ2");
    EXPECT_EQ(info.prefix(ModelFilePrefix::index), "IX3");
    EXPECT_EQ(info.prefix(ModelFilePrefix::limit), "\tLM4");
    EXPECT_EQ(info.description(0), "first line");
    EXPECT_EQ(info.description(1), "");
}

}  // namespace
