// modelkit <output-dir> [--big-endian | --test-models]
// Writes every sample model into the directory: little-endian files under the
// creator letter P, or big-endian ones under A; the parametric samples always
// little-endian. With --test-models it writes instead the models that only
// the tests open (the step-language exercises and the opening-defaults
// models).
#include <cstdio>
#include <exception>
#include <string_view>

#include "modelkit/byte_emitter.h"
#include "models/rotorcraft.h"
#include "models/sample_models.h"

namespace {

constexpr int kUsageError = 2;

int usage() {
    std::fputs("usage: modelkit <output-dir> [--big-endian | --test-models]\n", stderr);
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) return usage();
    const std::string_view option = argc == 3 ? argv[2] : "";
    if (!option.empty() && option != "--big-endian" && option != "--test-models") return usage();
    try {
        if (option == "--test-models") {
            sample_models::write_test_models(argv[1]);
            sample_models::write_defaults_models(argv[1]);
            return 0;
        }
        const modelkit::ByteOrder order = option == "--big-endian"
                                              ? modelkit::ByteOrder::big_endian
                                              : modelkit::ByteOrder::little_endian;
        sample_models::write_all(argv[1], order);
        // The parametric data files have one byte order only.
        sample_models::write_parametric_samples(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "modelkit: %s\n", e.what());
        return 1;
    }
    return 0;
}
