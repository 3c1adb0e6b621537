/*
 * Reads one machine-wide value and reads or writes per-user values, each through a QSettings
 * object that lives for a single call. Texts are converted from and to the local 8-bit encoding at
 * this boundary.
 */
#include "shell/settings_store.h"

#include <QSettings>
#include <QStringList>

namespace talvera {

namespace {

constexpr const char* kOrganisation = "Wendra";

QString text(const std::string& s) { return QString::fromLocal8Bit(s); }

}  // namespace

bool GetKeyValue(const std::string& key_name, const std::string& value_name, std::string& value) {
    value.clear();
    // The last two words become organisation and application: A\B\C opens the settings of
    // application C under organisation B. Empty words from doubled backslashes are dropped, and
    // fewer than two words count as not found.
    QStringList words = text(key_name).split('\\', Qt::SkipEmptyParts);
    if (words.size() < 2) return false;
    const QSettings machine(QSettings::IniFormat, QSettings::SystemScope, words[words.size() - 2],
                            words.back());
    QVariant read = machine.value(text(value_name));
    if (!read.isValid()) return false;
    value = read.toString().toLocal8Bit().toStdString();
    return true;
}

std::string GetSetting(const std::string& section, const std::string& key,
                       const std::string& fallback) {
    const QSettings user(QSettings::IniFormat, QSettings::UserScope, kOrganisation,
                         kSettingsApplication);
    QVariant read = user.value(text(section) + "/" + text(key));
    // Only a missing entry gives the fallback.
    if (!read.isValid()) return fallback;
    return read.toString().toLocal8Bit().toStdString();
}

void SaveSetting(const std::string& section, const std::string& key, const std::string& value) {
    QSettings user(QSettings::IniFormat, QSettings::UserScope, kOrganisation,
                   kSettingsApplication);
    user.setValue(text(section) + "/" + text(key), text(value));
}

}  // namespace talvera
