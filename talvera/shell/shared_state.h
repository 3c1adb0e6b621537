// The one record of front-end state that the windows share. Fixed-length
// texts are kept trimmed: every place that shows or compares them trims them
// first, so only their cut to N characters (FixedField) needs keeping.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talvera {

// A flag: -1 for true, 0 for false.
inline constexpr short kTrue = -1;
inline constexpr short kFalse = 0;

// The mode-type mask the front end always passes: every mode type.
inline constexpr int kAllModeTypes = 31;

inline constexpr std::size_t kNameChars = 40;
inline constexpr std::size_t kUnitsChars = 20;
inline constexpr std::size_t kDescriptionChars = 80;
inline constexpr std::size_t kDateChars = 25;

// A text of n characters as it is shown: cut to n, then trimmed.
std::string FixedField(std::string_view text, std::size_t n);

// The category words by category code 0..7.
inline constexpr std::array<const char*, 8> kCategoryWords = {
    "CLIMB", "CRUISE", "DESCENT", "TAKEOFF", "LANDING", "UTILITY", "HOVER", "LOITER"};

struct VersionInfo {
    std::string Date;  // up to 25 characters; its first 24 are shown
    double Version = 0.0;
};

struct IterInput {
    short InputId = 0;
    short InputType = 0;
    std::string Name;
    std::string Units;
    short Order = 0;
    short ValueCount = 0;
    short ValueIndex = 0;
    std::vector<double> Values;
};

struct TypeDef {
    // Aircraft and model directory.
    std::string AcftDir;
    std::string AcftName;
    short ModelId = 0;
    short AcftSelected = kFalse;
    std::string AcftTechOrder;
    std::string AcftChangeNote;
    VersionInfo ModelFile;
    VersionInfo DataFiles;
    short OpenStatus = 0;
    short CurAircraft = 0;
    short FirstOpen = kFalse;

    // Flight mode and calculation window.
    short SelModeId = 0;
    std::string ModeClassName;
    std::string ModeName;
    short ModeType = 0;
    short SingleTestActive = kFalse;
    std::array<short, 8> HasModes{};  // ClimbHasModes .. LoiterHasModes by category code
    short NumInputs = 0;
    short NumOutputs = 0;

    // Table run.
    std::vector<IterInput> IterInputs;  // element 0 unused; 1..NumIterated
    short NumIterated = 0;
    std::int32_t TotalIterations = 0;
    short CancelTest = kFalse;
    short CustomRow = 0;

    // Grid editing state of the calculation window.
    short EditRow = 0;
    short CurInputType = 0;
    short GridsLoaded = kFalse;
    short CellEdited = kFalse;
    short TableEditShown = kFalse;

    // Services set up at start-up.
    double IcdVersion = 0.0;
    std::string CrLf;
};

}  // namespace talvera
