// modelkit <output-dir> [--big-endian]
// Writes every sample model into the directory: little-endian files under the
// creator letter P, or big-endian ones under A; the parametric samples always
// little-endian.
#include <cstdio>
#include <exception>
#include <string_view>

#include "modelkit/byte_emitter.h"
#include "models/rotorcraft.h"
#include "models/sample_models.h"

namespace {

constexpr int kUsageError = 2;

int usage() {
    std::fputs("usage: modelkit <output-dir> [--big-endian]\n", stderr);
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) return usage();
    modelkit::ByteOrder order = modelkit::ByteOrder::little_endian;
    if (argc == 3) {
        if (std::string_view(argv[2]) != "--big-endian") return usage();
        order = modelkit::ByteOrder::big_endian;
    }
    try {
        sample_models::write_all(argv[1], order);
        // The parametric data files have one byte order only.
        sample_models::write_parametric_samples(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "modelkit: %s\n", e.what());
        return 1;
    }
    return 0;
}
