/*
 * Turns a filled ReportData into the plain text of the report, working only from that data and the
 * user's number format. SingleReport fixes the order of the sections and passes each input and
 * output to RowLine, which joins an id, a name of 30 characters, a tab and a value laid out by the
 * row's type. The tabs stay in the text, so the columns line up only where tab stops fall on
 * multiples of 8.
 */
#include "calculation/single_point_report.h"

#include <cctype>

#include <textconv/text_conversions.h>
#include <textconv/typed_number.h>

#include "calculation/output_format.h"

namespace talvera {

namespace {

constexpr const char* kCrLf = "\r\n";

bool IsNumericType(short type) { return type == 0 || type == 2; }

std::string IdField(const std::string& cell) {
    std::string id = textconv::NumberText(static_cast<short>(textconv::LeadingNumber(cell)));
    // A three-character id is widened to match four: 101 becomes " 101" and 1001 stays. This
    // brings id, space and name to 35 characters, and the tab after them to column 40.
    if (id.size() == 3) id.insert(0, 1, ' ');
    return id;
}

// The cell's number (as the window shows it, in the user's locale) laid
// out so that its decimal separator is the ninth character, then filled to
// 15 characters; a number too long for that keeps its own length.
std::string NumericField(const std::string& cell) {
    std::string s = textconv::PatternText(textconv::TypedLeadingNumber(cell), "0.0#####");
    const std::size_t point = s.find('.');
    // For 12.5 the separator is at index 2, so six spaces move it to index 8. The search needs the
    // '.' of the pattern, so the user's own separator is put in only at the end.
    if (point != std::string::npos && point < 8) s.insert(0, 8 - point, ' ');
    if (s.size() < 15) s.append(15 - s.size(), ' ');
    return textconv::ShownNumberText(s);
}

std::string RowLine(const ReportRow& row, bool output) {
    std::string line = IdField(row.id_cell) + " " + textconv::FixedText(row.name_cell, 30) + "\t";
    if (IsNumericType(row.type)) {
        // This text is 15 characters wide like a filled number, so the units after it start in the
        // same column.
        if (output && row.value_cell == "N/C")
            line += "       N/C     ";
        else
            line += NumericField(row.value_cell);
        line += ' ';
        line += textconv::Trimmed(row.units_cell);
    } else if (output) {
        // Output labels start at the left and are cut to 15 characters; input labels are pushed
        // right to end at the 15th, and longer ones are kept whole.
        line += row.value_cell.substr(0, 15);
    } else {
        std::string label = textconv::Trimmed(row.value_cell);
        if (label.size() < 15) label.insert(0, 15 - label.size(), ' ');
        line += label;
    }
    return line;
}

}  // namespace

// 5 March 2024 at 14:07 gives "3/5/24 02:07 pm": the year loses its first two digits and the AM or
// PM mark is lowered.
std::string ReportDateTime(const std::tm& when) {
    std::string time = textconv::PatternText(when, "hh:mm AMPM");
    for (char& c : time) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return textconv::PatternText(when, "m/d/") + textconv::PatternText(when, "yyyy").substr(2) +
           " " + time;
}

std::string SingleReport(const ReportData& data) {
    const std::string dashes(80, '-');
    // The rule follows RowLine's layout: 35 characters, then a tab to column 40. The value
    // headings begin at column 48, right where NumericField puts the decimal separator.
    const std::string columns = std::string(35, '-') + "\t" + std::string(30, '-');
    std::string report;
    auto line = [&report](const std::string& text) { report += text + kCrLf; };
    line(textconv::Trimmed(data.aircraft_name) + " " + textconv::Trimmed(data.mode_name) + " " +
         textconv::Trimmed(data.mode_class_name) + "     " + ReportDateTime(data.printed_at));
    line(dashes);
    line("Model Version: " + VersionText(data.model_version) +
         " Date: " + textconv::FixedText(data.model_date, 24));
    line(" Data Version: " + VersionText(data.data_version) +
         " Date: " + textconv::FixedText(data.data_date, 24));
    line(dashes);
    line("");
    line("");
    line("INPUT NAME\t\t\t\t\tINPUT VALUE");
    line(columns);
    for (const ReportRow& row : data.inputs) line(RowLine(row, false));
    line("");
    line("OUTPUT NAME\t\t\t\t\tCALC VALUE");
    line(columns);
    for (const ReportRow& row : data.outputs) line(RowLine(row, true));
    line("");
    line("ERRORS");
    line(dashes);
    for (const std::string& error : data.errors) line(error);
    // The errors heading is printed even with nothing below it, whereas the warnings section is
    // left out when empty.
    if (!data.warnings.empty()) {
        line("");
        line("WARNINGS");
        line(dashes);
        for (const std::string& warning : data.warnings) line(warning);
    }
    return report;
}

}  // namespace talvera
