// The machine-wide value that names the product family's folder, read only,
// and the program's per-user settings, both as INI files through QSettings
// (tests redirect both scopes with QSettings::setPath).
#pragma once

#include <string>

namespace talvera {

// The machine-wide key and value start-up reads, and what it appends.
inline constexpr const char* kMachineKey = "SOFTWARE\\Wendra\\DIRECTORIES";
inline constexpr const char* kMachineValue = "Wendra";
inline constexpr const char* kModelSubdirectory = "/system/orvandata";

// The per-user settings: application, section and keys.
inline constexpr const char* kSettingsApplication = "Talvera";
inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kDefaultPathKey = "DefaultPath";
inline constexpr const char* kLimitDecKey = "LimitDec";

// Reads the text value value_name of the machine-wide key key_name (words
// separated by "\"; its last two words name the settings file). True when the
// value exists; value is "" otherwise. Nothing is ever written there.
bool GetKeyValue(const std::string& key_name, const std::string& value_name, std::string& value);

// The per-user setting section/key, or fallback when it is missing.
std::string GetSetting(const std::string& section, const std::string& key,
                       const std::string& fallback);
void SaveSetting(const std::string& section, const std::string& key, const std::string& value);

}  // namespace talvera
