// Texts between the engine, the grids and the lists of the calculation
// window: 8-bit engine texts shown as Latin-1, numbers as NumberText, the
// name cell, the items of an enumerated input, and the number editors' rule.
#pragma once

#include <QFile>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvera {

class EngineApi;
class FlexGrid;

inline QString Latin1(const std::string& text) { return QString::fromLatin1(text); }
inline std::string Text(const QString& text) { return text.toLatin1().toStdString(); }

// A file's path, in the file system's encoding, as shown in a message.
inline QString PathText(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The text before the first carriage return or line feed.
inline std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

// A number as the windows show it: NumberText with the user's decimal
// separator, reading back as itself through ShownNumber.
QString Number(double x);

// The number a shown text or a typed one starts with, read in the user's
// locale; not a number when its points or commas make none there.
double ShownNumber(const QString& text);

// One blank, then the name padded with blanks to 40 characters.
QString NameCell(const std::string& name);

// ShownNumber of a grid cell: every cell, hidden ones too, holds its
// numbers as the windows show them.
double CellNumber(const FlexGrid* grid, int row, int col);

// The items of an enumerated input in the engine's order: the item id (type
// 1) or item value (other types), and its label.
struct EngineItem {
    double value;
    std::string label;
};
std::vector<EngineItem> InputItems(EngineApi& engine, short input_id, short type);

// What the windows read of one input: its type, name and units, then its
// limits and default (numeric input) or its default item (enumerated input).
struct InputReading {
    short type = 0;
    std::string name, units;
    double minimum = 0, maximum = 0, default_value = 0;
    double item = 0;  // the default item's id or value
    std::string label;
};
InputReading ReadInput(EngineApi& engine, short input_id, short& type_field);

// Whether a typed character opens a number editor holding it: a digit, a
// "-", a "." or a ",".
bool StartsNumber(int code);

// Whether a number editor refuses the typed character: Enter only, which
// acts on key down. Every other character passes, so that no key dropped
// makes another number of the text: the commit reads the text whole and
// refuses it, with the reason, when it is none.
bool RefusedByNumberEditor(int code);

// The step an iterated numeric input starts with: half its range, and for
// an integer input, which takes whole values only, half rounded down and
// at least 1.
double DefaultStep(double minimum, double maximum, bool integer);

// A value typed for a numeric input, read by the one reading in the user's
// locale with the input's units (as the engine gives them): its value, or
// why it is refused, in the 8-bit text messages take: the reading's reason
// ("Value must be numeric" for a text without a number), or an integer
// input (integer) is given a number that is not whole.
struct TypedValue {
    double value = 0;
    std::string number;  // its classic text, as typed less group marks and units ("1.50")
    std::optional<std::string> refusal;
};
TypedValue ReadTypedValue(const QString& typed, const std::string& units, bool integer);

}  // namespace talvera
