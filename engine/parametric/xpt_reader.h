// The reader of a parametric aircraft's ".xpt" data file: fields in a fixed
// order whose presence the format version at the front of the file decides,
// little-endian throughout, with no creator letter.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "parametric/model_data.h"

namespace orvan {

enum class XptStatus : std::int16_t {
    read = 0,
    truncated = 1,      // a field lies past the end of the file
    malformed = 2,      // a count, degree, side or index the format does not allow
    out_of_memory = 3,  // an allocation failed
};

struct XptResult {
    XptStatus status = XptStatus::read;
    std::string error;  // why the file was refused; empty when read
};

// Reads the whole file from the stream's start into data, which must be fresh.
// Every block is sized once from its counts and degrees, that size checked
// against the bytes left and then allocated, so memory follows what the file
// holds; a refused file leaves data partly filled, for the caller to drop.
// Throws nothing: any exception inside the read other than running out of
// memory refuses the file as malformed. The stream stays the caller's.
XptResult APX_read_xpt(std::FILE* stream, ApxModelData& data);

// The version gates, tested exactly as the format states them.
struct XptVersion {
    std::int16_t major = 0;
    std::int16_t minor = 0;

    bool v1_02() const { return major > 1 || minor >= 2; }
    bool v1_24() const { return major > 1 || minor >= 24; }
    bool v1_25() const { return major > 1 || minor >= 25; }
    bool old1_26() const { return major == 1 && minor < 26; }
    bool v2(std::int16_t at_least) const { return major > 2 || (major == 2 && minor >= at_least); }
};

}  // namespace orvan
