// tessilykit <output-dir> [--closed-form]
// Writes the Tessily model's description file and chart collection into the
// directory; --closed-form writes the charts whose curves are straight lines.
#include <cstdio>
#include <exception>
#include <string_view>

#include "tessily/tessily_charts.h"
#include "tessily/tessily_model.h"
#include "tessilykit/description_writer.h"

namespace {

constexpr int kUsageError = 2;

int usage() {
    std::fputs("usage: tessilykit <output-dir> [--closed-form]\n", stderr);
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) return usage();
    auto variant = tessily_data::ChartVariant::plausible;
    if (argc == 3) {
        if (std::string_view(argv[2]) != "--closed-form") return usage();
        variant = tessily_data::ChartVariant::closed_form;
    }
    try {
        const std::filesystem::path directory(argv[1]);
        std::filesystem::create_directories(directory);
        tessilykit::write_description(tessily_data::tessily_description(),
                                      directory / "Tessily.mdl");
        tessily_data::write_tessily_charts(directory, variant);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessilykit: %s\n", e.what());
        return 1;
    }
    return 0;
}
