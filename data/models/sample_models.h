// Every sample model, the step-programmed models only the tests open, and the
// fixture helpers that write them.
#pragma once

#include <filesystem>
#include <vector>

#include "modelkit/byte_emitter.h"
#include "modelkit/model_description.h"

namespace sample_models {

// The step-programmed aircraft of the sample model directory.
std::vector<modelkit::Model> all();
// The step-programmed models of the tests' model directory: they exist to
// exercise the engine, not for a user to pick.
std::vector<modelkit::Model> test_models();

// Writes every sample model's five files into the directory (created when
// missing). std::runtime_error when a file cannot be written.
void write_all(const std::filesystem::path& directory,
               modelkit::ByteOrder order = modelkit::ByteOrder::little_endian);
// The same for the tests' step-programmed models.
void write_test_models(const std::filesystem::path& directory,
                       modelkit::ByteOrder order = modelkit::ByteOrder::little_endian);

}  // namespace sample_models
