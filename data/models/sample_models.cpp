#include "models/sample_models.h"

#include "modelkit/model_writer.h"
#include "models/sample_model.h"

namespace sample_models {

std::vector<modelkit::Model> all() {
    return {sample_model()};
}

void write_all(const std::filesystem::path& directory, modelkit::ByteOrder order) {
    for (const modelkit::Model& model : all()) modelkit::write_model(model, directory, order);
}

}  // namespace sample_models
