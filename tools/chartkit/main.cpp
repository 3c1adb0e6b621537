// chartkit <output-dir> [--creator X]
// Writes every sample chart collection into the directory, in the formats of
// the creator letter X (P when not given).
#include <cstdio>
#include <exception>
#include <string_view>

#include "chartkit/byte_emitter.h"
#include "charts/sample_charts.h"

namespace {

constexpr int kUsageError = 2;
constexpr char kDefaultCreator = 'P';

int usage() {
    std::fputs("usage: chartkit <output-dir> [--creator X]\n", stderr);
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) return usage();
    char creator = kDefaultCreator;
    if (argc == 4) {
        const std::string_view letter(argv[3]);
        if (std::string_view(argv[2]) != "--creator" || letter.size() != 1 ||
            !chartkit::is_writable_creator(letter[0])) {
            return usage();
        }
        creator = letter[0];
    }
    try {
        sample_charts::write_all(argv[1], creator);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "chartkit: %s\n", e.what());
        return 1;
    }
    return 0;
}
