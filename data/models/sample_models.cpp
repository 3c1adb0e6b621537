/*
 * Pairs each of two model lists, built anew on every call, with one shared writing loop, so sample
 * and test models are written the same way.
 */
#include "models/sample_models.h"

#include "modelkit/model_writer.h"
#include "models/sample_model.h"
#include "models/step_exercises.h"

namespace sample_models {

namespace {

void write_models(const std::vector<modelkit::Model>& models,
                  const std::filesystem::path& directory, modelkit::ByteOrder order) {
    // An exception from one model ends the loop, so the models after it in the list stay
    // unwritten.
    for (const modelkit::Model& model : models) modelkit::write_model(model, directory, order);
}

}  // namespace

std::vector<modelkit::Model> all() {
    return {sample_model()};
}

std::vector<modelkit::Model> test_models() {
    return {step_exercises_model()};
}

void write_all(const std::filesystem::path& directory, modelkit::ByteOrder order) {
    write_models(all(), directory, order);
}

void write_test_models(const std::filesystem::path& directory, modelkit::ByteOrder order) {
    write_models(test_models(), directory, order);
}

}  // namespace sample_models
