/*
 * Drives the engine through its C interface as a calling program would, over a directory of model
 * files. ExerciseDirectory builds that directory from cached samples with one file swapped for the
 * given bytes, then hands it to ExerciseEngine, which opens each model in turn. The engine keeps a
 * current aircraft and a current mode, and the calls for inputs, calculation and results act on
 * them, so the order is fixed: initialise, open, make current, set the mode, set inputs,
 * calculate, read, close, release. Calculated results are read and dropped; what counts is that
 * the calls complete.
 */
#include "engine_exercise.h"

#include <array>
#include <filesystem>
#include <limits>
#include <map>
#include <string>

#include "common/engine_release.h"
#include "common/file_bytes.h"
#include "fuzz_scratch.h"
#include "orvan32.h"

namespace orvan_fuzz {
namespace {

namespace fs = std::filesystem;

// A file of the build's sample model directory, or of the tests' model
// directory where the models that only exercise the engine live; read once.
const std::vector<std::uint8_t>& SampleFile(const std::string& name) {
    // The cache lasts for the whole process. Map entries do not move when others are added, so a
    // returned reference stays valid across later calls.
    static std::map<std::string, std::vector<std::uint8_t>> files;
    auto it = files.find(name);
    if (it == files.end()) {
        fs::path path = fs::path(ORVAN_SAMPLE_MODEL_DIR) / name;
        // The sample directory wins when both hold the name.
        if (!fs::exists(path)) path = fs::path(ORVAN_TEST_MODEL_DIR) / name;
        it = files.emplace(name, test_support::ReadFileBytes(path)).first;
    }
    return it->second;
}

// Sets an input to its default (reals and integers) or first item (enumerations).
void SetDefault(std::int16_t input) {
    std::int16_t type = -1;
    char name[ORVAN_NAME_SIZE];
    char units[ORVAN_UNITS_SIZE];
    if (ORVAN_get_input_info(input, &type, name, units) != ORVAN_OK) return;
    double value = 0.0;
    if (type == ORVAN_REAL) {
        double minimum = 0, maximum = 0;
        ORVAN_get_double_input_info(input, &minimum, &maximum, &value);
    } else if (type == ORVAN_INTEGER) {
        std::int16_t minimum = 0, maximum = 0, preset = 0;
        ORVAN_get_int_input_info(input, &minimum, &maximum, &preset);
        value = preset;
    } else {
        // Any type other than real or integer is handled as an enumeration. The preset is fetched
        // but not used, as the first item is chosen instead.
        std::int16_t count = 0, preset = 0;
        ORVAN_get_input_enum_info(input, &count, &preset);
        // An enumeration without items keeps the value 0.0, which is still set below.
        if (count > 0) {
            value = type == ORVAN_ENUM_INT ? ORVAN_get_nth_input_enum_item_id(input, 0)
                                           : ORVAN_get_nth_input_enum_double_item_id(input, 0);
        }
    }
    ORVAN_set_input(input, value);
}

// What a hostile caller or a mistyped grid gives an input: nothing, negative,
// huge, not a number, infinities and the edges of the integer types.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The size is tied to kHostileRounds: an extra value would not compile, and a missing one would be
// filled with 0.0. Among the edges, 32767 is the largest 16-bit integer and 32768 one more;
// 2147483648 and -2147483649 lie just outside the 32-bit range.
constexpr std::array<double, kHostileRounds> kHostileValues{
    0.0,          -1.0,     -1.0e6,  1.0e300, -1.0e300,      std::numeric_limits<double>::quiet_NaN(),
    kInfinity,    -kInfinity, 32767.0, 32768.0, 65537.9,       2147483648.0,
    -2147483649.0, 1.0e10};

// Reads the outputs, errors and warnings of the latest calculation, so it must follow ORVAN_calc
// with the same mode still set.
void ReadResults() {
    for (std::int16_t n = 0; n < ORVAN_get_number_of_outputs(); ++n) {
        const std::int16_t output = ORVAN_get_nth_output_id(n);
        std::int16_t type = -1;
        char name[ORVAN_NAME_SIZE];
        char units[ORVAN_UNITS_SIZE];
        double value = 0.0;
        ORVAN_get_output_info(output, &type, name, units);
        ORVAN_get_output(output, &value);
    }
    for (std::int16_t n = 0; n < ORVAN_get_number_of_errors(); ++n) {
        char text[ORVAN_ERROR_SIZE];
        ORVAN_get_nth_error_string(n, text);
    }
    for (std::int16_t n = 0; n < ORVAN_get_number_of_warnings(); ++n) {
        std::int32_t kind = 0, relation = 0;
        double first = 0, second = 0;
        char text[ORVAN_WARNING_SIZE];
        ORVAN_get_nth_warning(n, &kind, text, &first, &relation, &second);
    }
}

// One round of hostile values, calculated and read.
void CalculateWithHostileValues(std::size_t round) {
    const std::int16_t inputs = ORVAN_get_number_of_inputs();
    for (std::int16_t i = 0; i < inputs; ++i) {
        // In round 13, input 3 gets element (13 + 3) % 14 = 2, which is -1.0e6. The modulo also
        // keeps a round of 14 or more in range.
        const std::size_t pick = (round + static_cast<std::size_t>(i)) % kHostileValues.size();
        ORVAN_set_input(ORVAN_get_nth_input_id(i), kHostileValues[pick]);
    }
    ORVAN_calc();
    ReadResults();
}

void CalculateEveryMode(InputValues values) {
    // Stepping by one relies on the category constants from ORVAN_CLIMB to ORVAN_LOITER being
    // consecutive.
    for (std::int16_t category = ORVAN_CLIMB; category <= ORVAN_LOITER; ++category) {
        const std::int16_t modes = ORVAN_get_number_of_modes(category, ORVAN_ALL_MODES);
        for (std::int16_t n = 0; n < modes; ++n) {
            const std::int16_t mode = ORVAN_get_nth_mode_id(category, ORVAN_ALL_MODES, n);
            char name[ORVAN_NAME_SIZE];
            std::int16_t mask = 0;
            ORVAN_get_mode_info(mode, name, &mask);
            // A mode that cannot be set is skipped, because the calls below would otherwise not
            // act on it.
            if (ORVAN_set_flight_mode(mode) != ORVAN_OK) continue;
            for (std::int16_t i = 0; i < ORVAN_get_number_of_inputs(); ++i) {
                SetDefault(ORVAN_get_nth_input_id(i));
            }
            ORVAN_calc();
            ReadResults();
            // Runs after the defaults have been calculated and read, so both passes are made in
            // the same mode.
            if (values.hostile_round) CalculateWithHostileValues(*values.hostile_round);
        }
    }
}

// True when the aircraft opened.
bool ExerciseModel(std::int16_t n, InputValues values, UserCopy user_copy) {
    // n is a position in the model list and model is the id found there; the file prefixes are
    // asked for by position, the other details by id.
    const std::int16_t model = ORVAN_get_nth_model_id(n);
    char prefix[ORVAN_PREFIX_SIZE], table[ORVAN_PREFIX_SIZE];
    char title[ORVAN_NAME_SIZE], line1[ORVAN_DESCRIPTION_SIZE], line2[ORVAN_DESCRIPTION_SIZE];
    char modelDate[ORVAN_DATE_SIZE], dataDate[ORVAN_DATE_SIZE];
    double modelVersion = 0, dataVersion = 0;
    ORVAN_get_nth_model_file_prefixes(n, prefix, table);
    ORVAN_get_model_info(model, title, line1, line2);
    ORVAN_show_version_info(model, &modelVersion, &dataVersion, modelDate, dataDate);
    const std::int16_t aircraft = ORVAN_open_aircraft(model, static_cast<std::int16_t>(user_copy));
    // Zero or less means no aircraft was opened, so there is none to close.
    if (aircraft <= 0) return false;
    if (ORVAN_set_current_aircraft(aircraft) == ORVAN_OK) CalculateEveryMode(values);
    // Closes the aircraft even when it could not be made current; it still counts as opened.
    ORVAN_close_aircraft(aircraft);
    return true;
}

}  // namespace

int ExerciseEngine(const fs::path& directory, InputValues values, UserCopy user_copy) {
    int opened = 0;
    if (ORVAN_init((directory.string() + "/").c_str()) == ORVAN_OK) {
        for (std::int16_t n = 0; n < ORVAN_get_number_of_models(); ++n) {
            if (ExerciseModel(n, values, user_copy)) ++opened;
        }
    }
    // Runs even when initialisation failed, so the next input starts from a released engine.
    test_support::release_engine();
    return opened;
}

int ExerciseDirectory(const std::vector<std::string>& sample_files, std::size_t replaced,
                      const std::uint8_t* bytes, std::size_t size, InputValues values) {
    const fs::path directory = ScratchDirectory() / "models";
    // Closing an aircraft writes its user copy: every input starts afresh.
    fs::remove_all(directory);
    fs::create_directories(directory);
    for (std::size_t i = 0; i < sample_files.size(); ++i) {
        const fs::path path = directory / sample_files[i];
        // An index beyond the list matches no file, which leaves every sample as it is.
        if (i == replaced) {
            WriteFile(path, bytes, size);
        } else {
            const std::vector<std::uint8_t>& sample = SampleFile(sample_files[i]);
            WriteFile(path, sample.data(), sample.size());
        }
    }
    ExerciseEngine(directory, values, UserCopy::none);
    return 0;
}

int ExerciseDirectoryWithOneFileReplaced(const std::vector<std::string>& sample_files,
                                         const std::uint8_t* data, std::size_t size) {
    // An empty input has no first byte to read, and an empty list would make the modulo below
    // divide by zero.
    if (size == 0 || sample_files.empty()) return 0;
    // With 5 files, a first byte of 12 replaces file 12 % 5 = 2. An input of one byte replaces the
    // file with an empty one.
    return ExerciseDirectory(sample_files, data[0] % sample_files.size(), data + 1, size - 1,
                             InputValues::defaults);
}

}  // namespace orvan_fuzz
