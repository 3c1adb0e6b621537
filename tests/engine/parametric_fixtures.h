// Hand-written ".xpt" data files in hex, field by field, so that a misread
// field order, scale order or degree order shows (a round trip through our own
// writer would hide it). Doubles are spelled as their little-endian bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace parametric_fixtures {

// Little-endian IEEE doubles.
#define F64_0 "00 00 00 00 00 00 00 00 "
#define F64_0_03125 "00 00 00 00 00 00 A0 3F "
#define F64_0_0625 "00 00 00 00 00 00 B0 3F "
#define F64_0_25 "00 00 00 00 00 00 D0 3F "
#define F64_0_5 "00 00 00 00 00 00 E0 3F "
#define F64_M0_5 "00 00 00 00 00 00 E0 BF "
#define F64_0_75 "00 00 00 00 00 00 E8 3F "
#define F64_1 "00 00 00 00 00 00 F0 3F "
#define F64_1_5 "00 00 00 00 00 00 F8 3F "
#define F64_2 "00 00 00 00 00 00 00 40 "
#define F64_3 "00 00 00 00 00 00 08 40 "
#define F64_4 "00 00 00 00 00 00 10 40 "
#define F64_5 "00 00 00 00 00 00 14 40 "
#define F64_6 "00 00 00 00 00 00 18 40 "
#define F64_8 "00 00 00 00 00 00 20 40 "
#define F64_10 "00 00 00 00 00 00 24 40 "
#define F64_12 "00 00 00 00 00 00 28 40 "
#define F64_16 "00 00 00 00 00 00 30 40 "
#define F64_40 "00 00 00 00 00 00 44 40 "
#define F64_50 "00 00 00 00 00 00 49 40 "
#define F64_M50 "00 00 00 00 00 00 49 C0 "
#define F64_100 "00 00 00 00 00 00 59 40 "
#define F64_700 "00 00 00 00 00 E0 85 40 "
#define F64_1250 "00 00 00 00 00 88 93 40 "

// Bytes from hex pairs separated by blanks.
inline std::vector<std::uint8_t> bytes(const std::string& hex) {
    std::vector<std::uint8_t> out;
    std::size_t at = 0;
    while (at < hex.size()) {
        if (hex[at] == ' ') {
            ++at;
            continue;
        }
        out.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(at, 2), nullptr, 16)));
        at += 2;
    }
    return out;
}

// Version 2.9 up to and including the forward series: every gated field present.
inline const std::string kHead29 =
    "02 00 09 00 "                                                  // version 2.9
    "4D 49 4E 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "  // name "MIN", 30 bytes
    "00 00 00 00 00 00 00 00 00 00 "
    "01 00 "                                                        // ground-effect law 1
    F64_40 F64_700 F64_0_0625 F64_0 F64_0 F64_1250 F64_0 F64_0_03125  // rotor to download
    F64_8 F64_0 F64_0 F64_0 F64_0 F64_0 F64_0 F64_0 F64_0 F64_16      // 2nd diameter .. drag
    F64_1                                                           // drag-area allowance
    F64_1 F64_10 F64_6 F64_0_5 F64_0 F64_0 F64_0 F64_0              // surfaces 0 and 1
    F64_0_75                                                        // climb efficiency
    "02 00 "                                                        // two units
    "54 47 00 00 00 "                                               // tag "TG"
    F64_0_5                                                         // transmission efficiency
    F64_4                                                           // accessory power
    F64_1 F64_0_5 F64_1 F64_0 F64_0 F64_0                           // referred scale, exps
    F64_0 F64_0 F64_0 F64_0 F64_100 F64_2                           // spares, OGE, offset
    F64_0_25                                                        // ground-effect weight
    // hover series: degrees 1, 0, 1; scales first, third, second; factor
    "01 00 00 00 01 00 " F64_100 F64_0_25 F64_2 F64_8
    F64_1 F64_3 F64_5 F64_6                                         // c[0][0][0..1], c[1][0][0..1]
    F64_0 F64_0 F64_0_0625 F64_0 F64_0 F64_0                        // spares, mu threshold
    // forward series: degree1 -1, no coefficients
    "FF FF 00 00 00 00 " F64_1 F64_1 F64_1 F64_1;

// The table forms of a block, one per list-1 entry, all 0.
inline std::string forms(int entries) {
    std::string hex;
    for (int e = 0; e < entries; ++e) hex += "00 00 ";
    return hex;
}

// From the temperature factor to the list-2 series, version 2.9, for a first
// list of the given length (every increment block a constant).
inline std::string middle29(int entries) {
    const std::string f = forms(entries);
    return
    // temperature factor: degree2 0 first, then degree1 1; limits; scale2,
    // scale1, factor; rows over temperature
    "00 00 01 00 " F64_0 F64_0 F64_50 F64_M50 F64_10 F64_100 F64_1 F64_1 F64_M0_5
    F64_0_5  // base increment
    
    // pass 1, tables 0 to 4: kind 1, side 0, form 0, constant index, factor, fixed
    "01 00 00 00 00 00 " + f + "00 00 " F64_0 F64_0
    "01 00 00 00 00 00 " + f + "01 00 " F64_0 F64_0
    "01 00 00 00 00 00 " + f + "FF FF " F64_2 F64_1
    "01 00 00 00 00 00 " + f + "00 00 " F64_0 F64_0
    "01 00 00 00 00 00 " + f + "00 00 " F64_0 F64_0
    // pass 2: side 1; table 3 names the other kind 5 (nothing more read)
    "01 00 01 00 00 00 " + f + "00 00 " F64_0 F64_0
    "01 00 01 00 00 00 " + f + "00 00 " F64_0 F64_0
    "01 00 01 00 00 00 " + f + "00 00 " F64_0 F64_0
    "05 00 01 00 00 00 " + f + F64_3
    "01 00 01 00 00 00 " + f + "01 00 " F64_4 F64_0_5
    F64_3 F64_4 F64_0_5  // increment constants 0 and 1, option increment
    "00 00 "             // list 2 empty
    // list-2 series 0, 1, 2: degrees 0 0, limits, scales, factor, one coefficient
    "00 00 00 00 " F64_0 F64_0 F64_0 F64_0 F64_1 F64_1 F64_1 F64_1
    "00 00 00 00 " F64_0 F64_0 F64_0 F64_0 F64_1 F64_1 F64_1 F64_1
    "00 00 00 00 " F64_0 F64_0 F64_0 F64_0 F64_1 F64_1 F64_1 F64_2;
}

// From the altitude families to the end, version 2.9.
inline const std::string kTail29 =
    "00 00 00 00 "           // altitude curves A: no curves
    "00 00 00 00 00 00 00 00 "  // B, C
    F64_0 F64_0              // correction D
    "00 00 00 00 "           // D
    F64_10 F64_12 "00 00 00 00 "  // correction E, E
    "00 00 00 00 "           // spare curves, family form
    F64_0_5 F64_1 F64_M50    // envelope parameters
    "00 00 00 00 "           // envelope curves
    "00 00 "                 // no one-variable series
    // polar curves: two curves, highest point index 1
    "02 00 01 00 02 00 " F64_1 "02 00 " F64_2
    F64_0 F64_1 F64_1 F64_2  // curve 0: (0, 1), (1, 2)
    F64_0 F64_3 F64_2 F64_4; // curve 1: (0, 3), (2, 4)

inline const std::string kNoPower = "03 00 ";  // power type 3: no section
inline const std::string kNoFuelFlow = "02 00 ";  // fuel-flow type 2: no section

// The smallest complete version 2.9 file.
inline std::string minimal29() {
    return kHead29 + kNoPower + middle29(0) + kNoFuelFlow + kTail29;
}

// Version 1.23: no limits, no drag-area allowance, climb efficiency, accessory
// power or ground-effect weight; one pass of tables 0, 2 and 3 without forms;
// two list-2 series; the spare curve in its one-curve form; power type 0 and
// fuel-flow type 0, whose factor and scale take the old-file conversions.
inline const std::string kOld123 =
    "01 00 17 00 "                                                  // version 1.23
    "4F 4C 44 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "  // name "OLD"
    "00 00 00 00 00 00 00 00 00 00 "
    "02 00 "                                                        // ground-effect law 2
    F64_40 F64_700 F64_0_0625 F64_0 F64_0 F64_1250 F64_0 F64_0_03125
    F64_8 F64_0 F64_0 F64_0 F64_0 F64_0 F64_0 F64_0 F64_0 F64_16
    F64_0 F64_0 F64_0 F64_0 F64_0 F64_0 F64_0 F64_0                 // surfaces
    "01 00 "                                                        // one unit
    "00 00 00 00 00 "                                               // tag
    F64_0_5                                                         // transmission efficiency
    F64_1 F64_0 F64_0 F64_0 F64_0 F64_0
    F64_0 F64_0 F64_0 F64_0 F64_100 F64_2
    "00 00 00 00 00 00 " F64_1 F64_1 F64_1 F64_1 F64_1              // hover, one coefficient
    F64_0 F64_0 F64_0_0625 F64_0 F64_0 F64_0
    "00 00 00 00 00 00 " F64_1 F64_1 F64_1 F64_1 F64_2              // forward, one coefficient
    "00 00 "                                                        // power type 0
    "01 00 41 00 00 00 00 00 00 00 00 00 00 00 00 " F64_1           // list 1: "A", 1.0
    "00 00 00 00 " F64_1 F64_1 F64_3 F64_1                          // series A: factor 3
    "00 00 00 00 " F64_1 F64_1 F64_4 F64_1                          // series B: factor 4
    "00 00 00 00 " F64_1 F64_1 F64_1 F64_1                          // temperature factor
    F64_0                                                           // base increment
    // table 0: kind 0, side 0, selection 0: lower, upper limit, series
    "00 00 00 00 00 00 " F64_M50 F64_50 "00 00 00 00 " F64_1 F64_1 F64_1 F64_5 F64_1_5
    "01 00 01 00 00 00 " F64_2 F64_0                                // table 2: side 1
    "01 00 01 00 01 00 " F64_3 F64_0                                // table 3: side 1
    F64_3 F64_4 F64_0_5                                             // constants
    "00 00 "                                                        // list 2 empty
    "00 00 00 00 " F64_1 F64_1 F64_1 F64_1                          // list-2 series 0
    "00 00 00 00 " F64_1 F64_1 F64_1 F64_1                          // list-2 series 1
    "00 00 "                                                        // fuel-flow type 0
    "00 00 00 00 00 00 " F64_1 F64_1 F64_8 F64_1 F64_1              // scale3 8
    "00 00 00 00 "                                                  // altitude curves A
    "00 00 00 00 "                                                  // altitude curves D
    F64_2 "02 00 " F64_0 F64_1 F64_1 F64_3                          // one spare curve
    F64_0 F64_0 F64_0                                               // envelope parameters
    "00 00 00 00 "                                                  // envelope curves
    "01 00 4E 31 00 00 00 00 00 00 00 00 4E 32 00 00 00 00 00 00 00 00 "  // "N1", "N2"
    "01 00 " F64_1 F64_1 F64_0_5 F64_0_25                           // degree 1
    "00 00 00 00 ";                                                 // polar curves

// Power sections for a first list of one entry ("A", 1.0), version 2.9.
inline const std::string kListOfOne = "01 00 41 00 00 00 00 00 00 00 00 00 00 00 00 " F64_1;
// Type 0: series A of degrees 1, 0 (scales 1, 100, factor 2, rows 1 and 0.5),
// series B of degrees 0, 0 (factor 4).
inline const std::string kPowerType0 =
    "00 00 " + kListOfOne + "01 00 00 00 " F64_0 F64_0 F64_0 F64_0 F64_1 F64_100 F64_2 F64_1
    F64_0_5 "00 00 00 00 " F64_0 F64_0 F64_0 F64_0 F64_1 F64_1 F64_4 F64_1;
// Type 1: one table of degrees 0, 1 (scales 10, 100, factor 3, row 1, 0.25).
inline const std::string kPowerType1 =
    "01 00 " + kListOfOne + "00 00 01 00 " F64_0 F64_0 F64_0 F64_0 F64_10 F64_100 F64_3 F64_1
    F64_0_25;
// Type 2: degrees 0, 0, factor 6, upper clamp 1.5.
inline const std::string kPowerType2 =
    "02 00 " + kListOfOne + "00 00 00 00 " F64_0 F64_0 F64_0 F64_0 F64_1 F64_1 F64_6 F64_1_5 F64_1;

// Fuel flow type 0: degrees 0, 0, 1, six limits, scales 10, 100, 8, factor 2.
inline const std::string kFuelType0 =
    "00 00 00 00 00 00 01 00 " F64_0 F64_0 F64_0 F64_0 F64_0 F64_0 F64_10 F64_100 F64_8 F64_2
    F64_1 F64_0_5;
// Fuel flow type 1: degree 1, two limits, scale 100, factor 5, 1 and 0.25.
inline const std::string kFuelType1 =
    "01 00 01 00 " F64_0 F64_100 F64_100 F64_5 F64_1 F64_0_25;

inline std::string with_list_of_one(const std::string& power, const std::string& fuel) {
    return kHead29 + power + middle29(1) + fuel + kTail29;
}
}  // namespace parametric_fixtures
