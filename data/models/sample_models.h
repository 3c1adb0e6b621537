// Every sample model, and the fixture helper that writes them.
#pragma once

#include <filesystem>
#include <vector>

#include "modelkit/byte_emitter.h"
#include "modelkit/model_description.h"

namespace sample_models {

std::vector<modelkit::Model> all();

// Writes every sample model's five files into the directory (created when
// missing). std::runtime_error when a file cannot be written.
void write_all(const std::filesystem::path& directory,
               modelkit::ByteOrder order = modelkit::ByteOrder::little_endian);

}  // namespace sample_models
