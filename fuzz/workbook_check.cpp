#include "workbook_check.h"

#include <expat.h>
#include <zlib.h>

#include <cstddef>
#include <memory>
#include <string_view>

namespace orvan_fuzz {

namespace {

constexpr std::uint32_t kEndOfDirectory = 0x06054b50u;
constexpr std::uint32_t kDirectoryEntry = 0x02014b50u;
constexpr std::uint32_t kLocalHeader = 0x04034b50u;
constexpr std::size_t kEndOfDirectorySize = 22;
// No part of a workbook the fuzzer writes comes near this.
constexpr std::uint32_t kLargestPart = 256u << 20;

// Little-endian fields of the archive, each read only inside the bytes.
class Fields {
  public:
    explicit Fields(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    bool Has(std::size_t at, std::size_t count) const {
        return at <= bytes_.size() && count <= bytes_.size() - at;
    }
    std::uint32_t U16(std::size_t at) const {
        return static_cast<std::uint32_t>(bytes_[at] | bytes_[at + 1] << 8);
    }
    std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
    const std::uint8_t* At(std::size_t at) const { return bytes_.data() + at; }
    std::size_t Size() const { return bytes_.size(); }

  private:
    const std::vector<std::uint8_t>& bytes_;
};

struct Member {
    std::string name;
    std::uint32_t method = 0;
    std::uint32_t checksum = 0;
    std::uint32_t packedSize = 0;
    std::uint32_t size = 0;
    std::size_t header = 0;
};

std::string Inflated(const Fields& fields, const Member& member, std::size_t data,
                     std::string& content) {
    if (!fields.Has(data, member.packedSize)) return "data past the end";
    if (member.size > kLargestPart) return "a part larger than any the writer makes";
    content.assign(member.size, '\0');
    if (member.method == 0) {
        if (member.packedSize != member.size) return "stored sizes differ";
        content.assign(reinterpret_cast<const char*>(fields.At(data)), member.size);
    } else if (member.method == 8) {
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return "inflate cannot start";
        stream.next_in = const_cast<Bytef*>(fields.At(data));
        stream.avail_in = member.packedSize;
        stream.next_out = reinterpret_cast<Bytef*>(content.data());
        stream.avail_out = member.size;
        const int result = inflate(&stream, Z_FINISH);
        const bool whole = result == Z_STREAM_END && stream.total_out == member.size;
        inflateEnd(&stream);
        if (!whole) return "does not inflate to its size";
    } else {
        return "unknown method " + std::to_string(member.method);
    }
    const auto* start = reinterpret_cast<const Bytef*>(content.data());
    if (crc32(0, start, static_cast<uInt>(content.size())) != member.checksum) {
        return "checksum differs";
    }
    return {};
}

std::string XmlFault(const std::string& content) {
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(
        XML_ParserCreate(nullptr), XML_ParserFree);
    if (XML_Parse(parser.get(), content.data(), static_cast<int>(content.size()), 1) ==
        XML_STATUS_OK) {
        return {};
    }
    return std::string("not well-formed XML: ") + XML_ErrorString(XML_GetErrorCode(parser.get())) +
           " at line " + std::to_string(XML_GetCurrentLineNumber(parser.get()));
}

bool IsXmlName(std::string_view name) {
    const auto endsWith = [&](std::string_view end) {
        return name.size() >= end.size() && name.substr(name.size() - end.size()) == end;
    };
    return endsWith(".xml") || endsWith(".rels");
}

std::string MemberFault(const Fields& fields, const Member& member) {
    if (!fields.Has(member.header, 30) || fields.U32(member.header) != kLocalHeader) {
        return "no local header";
    }
    const std::size_t data =
        member.header + 30 + fields.U16(member.header + 26) + fields.U16(member.header + 28);
    std::string content;
    if (std::string fault = Inflated(fields, member, data, content); !fault.empty()) {
        return fault;
    }
    return IsXmlName(member.name) ? XmlFault(content) : std::string();
}

}  // namespace

std::string WorkbookFault(const std::vector<std::uint8_t>& bytes) {
    const Fields fields(bytes);
    if (bytes.size() < kEndOfDirectorySize) return "too short for a zip archive";
    std::size_t end = bytes.size() - kEndOfDirectorySize;
    while (fields.U32(end) != kEndOfDirectory) {
        if (end == 0) return "no end of the central directory";
        --end;
    }
    const std::uint32_t count = fields.U16(end + 10);
    std::size_t at = fields.U32(end + 16);
    bool workbookPart = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!fields.Has(at, 46) || fields.U32(at) != kDirectoryEntry) {
            return "directory entry " + std::to_string(i) + " is damaged";
        }
        Member member;
        member.method = fields.U16(at + 10);
        member.checksum = fields.U32(at + 16);
        member.packedSize = fields.U32(at + 20);
        member.size = fields.U32(at + 24);
        const std::size_t nameLength = fields.U16(at + 28);
        member.header = fields.U32(at + 42);
        if (!fields.Has(at + 46, nameLength)) return "a member's name is cut";
        member.name.assign(reinterpret_cast<const char*>(fields.At(at + 46)), nameLength);
        if (std::string fault = MemberFault(fields, member); !fault.empty()) {
            return member.name + ": " + fault;
        }
        workbookPart = workbookPart || member.name == "xl/workbook.xml";
        at += 46 + nameLength + fields.U16(at + 30) + fields.U16(at + 32);
    }
    return workbookPart ? std::string() : std::string("no xl/workbook.xml");
}

}  // namespace orvan_fuzz
