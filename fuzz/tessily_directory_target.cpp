// The Tessily plug-in model through the engine's C interface and tessily.so
// as the build makes it: its description file or its chart collection
// replaced by the input, the aircraft opened for a user copy, every mode
// calculated at its defaults, the aircraft closed. The user copy written at
// close must then be whole (every field its layout says, nothing after) or,
// when no aircraft opened, absent; no partial copy may be left.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "common/file_bytes.h"
#include "engine_exercise.h"
#include "fuzz_scratch.h"
#include "fuzz_targets.h"
#include "support/dynamic_library.h"

namespace orvan_fuzz {

namespace {

namespace fs = std::filesystem;

// The files the input's first byte picks from, in that order.
const char* const kReplaceable[] = {"Tessily.mdl", "Tessily.col"};
const char* const kPlugin = "tessily.so";
const char* const kUserCopy = "Tessily.mdu";
const char* const kPartialUserCopy = "Tessily.mdu.partial";

// The sample files and the plug-in, copied once into the run's scratch
// folder and removed when the run ends. The plug-in stays loaded for the
// whole run and every model directory holds a link to this one file, so the
// engine's loads and unloads find it loaded and never map it afresh: the run
// stays fast, and coverage sees one module, not one per execution.
class Originals {
  public:
    Originals() : directory_(ScratchDirectory() / "tessily_originals") {
        fs::create_directories(directory_);
        for (const char* name : {kReplaceable[0], kReplaceable[1], kPlugin}) {
            fs::copy_file(fs::path(ORVAN_SAMPLE_MODEL_DIR) / name, directory_ / name,
                          fs::copy_options::overwrite_existing);
        }
        plugin_ = orvan::DynamicLibrary((directory_ / kPlugin).string());
    }
    ~Originals() {
        plugin_.unload();
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }
    Originals(const Originals&) = delete;
    Originals& operator=(const Originals&) = delete;

    // Links the named original into the directory.
    void link(const char* name, const fs::path& directory) const {
        fs::create_hard_link(directory_ / name, directory / name);
    }

  private:
    fs::path directory_;
    orvan::DynamicLibrary plugin_;
};

const Originals& TheOriginals() {
    static const Originals originals;
    return originals;
}

// Stops the run: what a sanitizer would do with a fault of its own kind.
[[noreturn]] void Finding(const char* what) {
    std::fprintf(stderr, "tessily fuzz target: %s\n", what);
    std::abort();
}

// Walks the user copy's layout: creator 'P', its 26-byte title, the modes
// with their inputs and outputs. True when every field is there and the file
// ends with the last.
class UserCopyLayout {
  public:
    explicit UserCopyLayout(const fs::path& path) : bytes_(test_support::ReadFileBytes(path)) {}

    bool whole() {
        if (!skip(1) || bytes_[0] != 'P' || !skip(kTitle)) return false;
        std::int16_t modes = 0;
        if (!count(modes)) return false;
        for (std::int16_t m = 0; m < modes; ++m) {
            if (!mode()) return false;
        }
        return at_ == bytes_.size();
    }

  private:
    static constexpr std::size_t kTitle = 26;
    static constexpr std::size_t kName = 40;
    static constexpr std::size_t kUnits = 20;
    static constexpr std::size_t kShort = 2;
    static constexpr std::size_t kItem = 8 + kName;

    bool skip(std::size_t n) {
        if (bytes_.size() - at_ < n) return false;
        at_ += n;
        return true;
    }
    // The little-endian short just skipped.
    std::int16_t last_short() const {
        return static_cast<std::int16_t>(bytes_[at_ - 2] | (bytes_[at_ - 1] << 8));
    }
    // A short that is no negative count.
    bool count(std::int16_t& value) {
        if (!skip(kShort)) return false;
        value = last_short();
        return value >= 0;
    }
    bool items() {
        std::int16_t n = 0;
        return count(n) && skip(static_cast<std::size_t>(n) * kItem);
    }
    // Id, name, units and type; the type is kept.
    bool head(std::int16_t& type) {
        if (!skip(kShort + kName + kUnits + kShort)) return false;
        type = last_short();
        return true;
    }
    bool mode() {
        std::int16_t inputs = 0;
        if (!skip(3 * kShort + 1 + kName) || !count(inputs)) return false;
        for (std::int16_t i = 0; i < inputs; ++i) {
            std::int16_t type = 0;
            if (!head(type) || !items()) return false;
        }
        std::int16_t outputs = 0;
        if (!count(outputs)) return false;
        for (std::int16_t i = 0; i < outputs; ++i) {
            std::int16_t type = 0;
            if (!head(type)) return false;
            const bool list = type == 1 || type == 3;
            if (list && !items()) return false;
        }
        return true;
    }

    std::vector<std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

void CheckUserCopy(const fs::path& directory, int opened) {
    if (fs::exists(directory / kPartialUserCopy)) Finding("a partial user copy was left");
    const bool written = fs::exists(directory / kUserCopy);
    if (opened == 0 && written)
        Finding("a user copy was written for an aircraft that never opened");
    if (opened > 0 && !written) Finding("an aircraft opened for a user copy closed without one");
    if (written && !UserCopyLayout(directory / kUserCopy).whole()) {
        Finding("the user copy is not whole");
    }
}

}  // namespace

int TessilyDirectory(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Originals& originals = TheOriginals();
    const fs::path directory = ScratchDirectory() / "tessily";
    fs::remove_all(directory);
    fs::create_directories(directory);
    const std::size_t replaced = data[0] % std::size(kReplaceable);
    for (std::size_t i = 0; i < std::size(kReplaceable); ++i) {
        if (i == replaced) {
            WriteFile(directory / kReplaceable[i], data + 1, size - 1);
        } else {
            originals.link(kReplaceable[i], directory);
        }
    }
    originals.link(kPlugin, directory);
    CheckUserCopy(directory, ExerciseEngine(directory, InputValues::defaults, UserCopy::written));
    fs::remove_all(directory);
    return 0;
}

}  // namespace orvan_fuzz
