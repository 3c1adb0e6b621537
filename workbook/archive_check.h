// Whether a finished workbook is whole, read back before it is published:
// the writer writes its parts through scratch files without checking those
// writes, so a disk that fills during a build leaves a well-formed archive
// of cut parts. A whole workbook is a zip archive whose every part inflates
// to its recorded size and checksum, whose XML parts are well-formed, and
// which holds xl/workbook.xml. Parts are read, inflated and parsed piece by
// piece, so the largest workbook takes little memory to check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sheetwright/status.h"

namespace sheetwright {

// The bytes of an archive, read at any offset.
class ArchiveBytes {
  public:
    virtual ~ArchiveBytes() = default;
    virtual std::uint64_t Size() const = 0;
    // Reads count bytes at offset into out; an empty text, or why not.
    virtual std::string Read(std::uint64_t offset, std::size_t count, unsigned char* out) const = 0;
};

// The first fault found in an archive, or the empty text. Throws
// std::bad_alloc when memory runs out.
std::string ArchiveFault(const ArchiveBytes& archive);
// The same of bytes in memory.
std::string ArchiveFault(std::string_view bytes);

// Reads back the workbook at path (a name that opens it) written in folder:
// success when it is whole, else error 75 naming folder and the fault.
Status CheckWrittenWorkbook(const std::string& path, const std::string& folder);

}  // namespace sheetwright
