#include "model_registry.h"

#include <gtest/gtest.h>

namespace {

using orvan::ModelDescriptor;
using orvan::ModelRegistry;

class ModelRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override { registry().create(); }
    void TearDown() override { registry().destroy(); }

    static ModelRegistry& registry() { return ModelRegistry::instance(); }

    static ModelDescriptor* add_model(std::int16_t model_id) {
        ModelDescriptor* entry = registry().find(registry().add());
        if (entry != nullptr) entry->model_id = model_id;
        return entry;
    }
};

// A model found once is found again without a walk; what is added or
// destroyed afterwards must still be seen.
TEST_F(ModelRegistryTest, LookUpByModelIdSeesEveryChangeOfTheRegistry) {
    ModelDescriptor* first = add_model(71);
    ModelDescriptor* other = add_model(12);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(registry().find_model(71), first);
    EXPECT_EQ(registry().find_model(71), first);
    EXPECT_EQ(registry().find_model(12), other);
    EXPECT_EQ(registry().find_model(5), nullptr);

    // A later entry with the same id wins, also after the id was found.
    ModelDescriptor* later = add_model(71);
    EXPECT_EQ(registry().find_model(71), later);
    EXPECT_EQ(registry().find_model(12), other);

    registry().destroy();
    EXPECT_EQ(registry().find_model(71), nullptr);
    registry().create();
    EXPECT_EQ(registry().find_model(71), nullptr);
    ModelDescriptor* fresh = add_model(71);
    EXPECT_EQ(registry().find_model(71), fresh);
}

}  // namespace
