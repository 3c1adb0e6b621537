/*
 * Checks a finished zip workbook by reading it back: it finds the end record, walks the central
 * directory and reads every listed part in full, comparing sizes and CRC-32 and parsing the XML
 * ones. The bytes come through ArchiveBytes, so memory and an open file go through the same
 * checks. Faults travel up as text, an empty string meaning none, and the first one ends the
 * check. Running out of memory is thrown as std::bad_alloc instead, since it says nothing about
 * the archive.
 */
#include "archive_check.h"

#include <expat.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "own_folder.h"

namespace sheetwright {

namespace {

constexpr std::uint32_t kEndOfDirectory = 0x06054b50u;
constexpr std::uint32_t kDirectoryEntry = 0x02014b50u;
constexpr std::uint32_t kLocalHeader = 0x04034b50u;
constexpr std::size_t kEndOfDirectorySize = 22;
// The comment's length is a 16-bit field, so the end record cannot lie further from the end than
// this plus its own size.
constexpr std::size_t kLongestComment = 0xFFFF;
constexpr std::size_t kDirectoryEntrySize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
// The pieces a part is read and inflated in.
constexpr std::size_t kPiece = std::size_t{64} << 10;
// A directory this long holds far more parts than a workbook has.
constexpr std::uint32_t kLongestDirectory = 16u << 20;
// The writer writes no ZIP64 archive: a field this full stands for one.
constexpr std::uint32_t kZip64Field = 0xFFFFFFFFu;

// Puts little-endian fields together byte by byte, so neither alignment nor the host's byte order
// matters: 0x50 0x4b gives 0x4b50.
std::uint32_t U16(const unsigned char* at) {
    return static_cast<std::uint32_t>(at[0] | at[1] << 8);
}
std::uint32_t U32(const unsigned char* at) {
    return U16(at) | U16(at + 2) << 16;
}

// Holds a view, not a copy, so the bytes must outlive it.
class MemoryBytes final : public ArchiveBytes {
  public:
    explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    std::string Read(std::uint64_t offset, std::size_t count, unsigned char* out) const override {
        // Compared by subtraction because offset + count could wrap; the first test keeps the
        // difference from going below zero.
        if (offset > bytes_.size() || count > bytes_.size() - offset) return "past the end";
        std::memcpy(out, bytes_.data() + offset, count);
        return {};
    }

  private:
    std::string_view bytes_;
};

// Borrows the descriptor and never closes it. The size is the one given at construction, whatever
// happens to the file later.
class FileBytes final : public ArchiveBytes {
  public:
    FileBytes(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}
    std::uint64_t Size() const override { return size_; }
    std::string Read(std::uint64_t offset, std::size_t count, unsigned char* out) const override {
        if (offset > size_ || count > size_ - offset) return "past the end";
        while (count > 0) {
            // pread may deliver less than asked or be interrupted by a signal, hence the loop. It
            // returns 0 at the file's end, which here means the file is shorter than the size
            // given.
            const ssize_t read =
                ::pread(descriptor_, out, count, static_cast<off_t>(offset));
            if (read < 0 && errno == EINTR) continue;
            if (read < 0) return SystemReason(errno);
            if (read == 0) return "past the end";
            out += read;
            offset += static_cast<std::uint64_t>(read);
            count -= static_cast<std::size_t>(read);
        }
        return {};
    }

  private:
    int descriptor_;
    std::uint64_t size_;
};

// One part as the central directory describes it; header is the offset of its local header in the
// archive.
struct Part {
    std::string name;
    std::uint32_t method = 0;
    std::uint32_t checksum = 0;
    std::uint32_t packedSize = 0;
    std::uint32_t size = 0;
    std::uint32_t header = 0;
};

bool IsXmlName(std::string_view name) {
    const auto endsWith = [&](std::string_view end) {
        return name.size() >= end.size() && name.substr(name.size() - end.size()) == end;
    };
    return endsWith(".xml") || endsWith(".rels");
}

// What a part holds, taken piece by piece: its length, checksum and, for
// XML, whether it is well-formed.
class Content {
  public:
    // Without a parser, Take only measures and sums the bytes and cannot fail.
    explicit Content(bool xml) {
        if (xml) {
            parser_ = XML_ParserCreate(nullptr);
            if (parser_ == nullptr) throw std::bad_alloc();
        }
    }
    ~Content() {
        if (parser_ != nullptr) XML_ParserFree(parser_);
    }
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    // Takes the next piece; false once the XML is not well-formed.
    bool Take(const unsigned char* piece, std::size_t count, bool last) {
        checksum_ = crc32(checksum_, piece, static_cast<uInt>(count));
        length_ += count;
        // The last flag makes expat report what only the end can show, such as an element left
        // open. Pieces are at most 64 KiB, so the count fits an int.
        return parser_ == nullptr ||
               XML_Parse(parser_, reinterpret_cast<const char*>(piece), static_cast<int>(count),
                         last ? 1 : 0) == XML_STATUS_OK;
    }
    // To be called only after Take has returned false, which also means that there is a parser.
    std::string XmlFault() const {
        if (XML_GetErrorCode(parser_) == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
        return std::string("not well-formed XML: ") + XML_ErrorString(XML_GetErrorCode(parser_)) +
               " at line " + std::to_string(XML_GetCurrentLineNumber(parser_));
    }
    std::uint64_t Length() const { return length_; }
    std::uint32_t Checksum() const { return static_cast<std::uint32_t>(checksum_); }

  private:
    XML_Parser parser_ = nullptr;
    uLong checksum_ = crc32(0, nullptr, 0);
    std::uint64_t length_ = 0;
};

class Inflater {
  public:
    Inflater() {
        // Negative window bits select raw deflate: zip entries have no zlib header or trailer.
        const int started = inflateInit2(&stream_, -MAX_WBITS);
        if (started == Z_MEM_ERROR) throw std::bad_alloc();
        // Remembered so that the destructor does not end a stream that was never set up.
        started_ = started == Z_OK;
    }
    ~Inflater() {
        if (started_) inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool Started() const { return started_; }
    z_stream& Stream() { return stream_; }

  private:
    z_stream stream_{};
    bool started_ = false;
};

// Reads the part's data at data, inflated when packed, into content.
std::string ReadPart(const ArchiveBytes& archive, const Part& part, std::uint64_t data,
                     Content& content) {
    std::vector<unsigned char> packed(kPiece);
    std::vector<unsigned char> plain(part.method == 8 ? kPiece : 0);
    std::unique_ptr<Inflater> inflater;
    if (part.method == 8) {
        inflater = std::make_unique<Inflater>();
        if (!inflater->Started()) return "inflate cannot start";
    } else if (part.method != 0) {
        return "unknown method " + std::to_string(part.method);
    } else if (part.packedSize != part.size) {
        return "stored sizes differ";
    }
    std::uint64_t left = part.packedSize;
    // An empty stored part never enters the loop, so the parser is told of the end here; an empty
    // XML part is thereby reported as not well-formed.
    bool ended = part.method == 0 && left == 0;
    if (ended && !content.Take(packed.data(), 0, true)) return content.XmlFault();
    while (!ended) {
        // A packed size of 150000 is read as 65536, 65536 and 18928 bytes.
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(left, kPiece));
        if (std::string fault = archive.Read(data, count, packed.data()); !fault.empty()) {
            return "cannot be read: " + fault;
        }
        data += count;
        left -= count;
        if (part.method == 0) {
            ended = left == 0;
            if (!content.Take(packed.data(), count, ended)) return content.XmlFault();
            continue;
        }
        z_stream& stream = inflater->Stream();
        stream.next_in = packed.data();
        stream.avail_in = static_cast<uInt>(count);
        do {
            stream.next_out = plain.data();
            stream.avail_out = static_cast<uInt>(plain.size());
            const int result = inflate(&stream, Z_NO_FLUSH);
            if (result == Z_MEM_ERROR) throw std::bad_alloc();
            // Z_BUF_ERROR is no damage: it only says that no progress was possible with the input
            // and room at hand.
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
                return "does not inflate";
            }
            ended = result == Z_STREAM_END;
            const std::size_t produced = plain.size() - stream.avail_out;
            // Tested before the piece is taken, so a stream that expands beyond its stated size is
            // dropped at once instead of being inflated to its end.
            if (content.Length() + produced > part.size) return "inflates past its size";
            if (!content.Take(plain.data(), produced, ended)) return content.XmlFault();
            // The piece is used up and the stream wants more, so the outer loop reads the next
            // one.
            if (result == Z_BUF_ERROR && stream.avail_in == 0) break;
        } while (!ended && (stream.avail_in > 0 || stream.avail_out == 0));
        // Catches surplus bytes within the current piece; the test after the loop catches pieces
        // that were never read.
        if (ended && stream.avail_in > 0) return "its packed stream ends before its data";
        // Also what stops the outer loop on a truncated stream, which would otherwise go on
        // reading zero bytes.
        if (!ended && left == 0) return "its data ends before its packed stream";
    }
    if (left != 0) return "its packed stream ends before its data";
    if (content.Length() != part.size) return "shorter than its size";
    if (content.Checksum() != part.checksum) return "checksum differs";
    return {};
}

// directory is the offset where the central directory starts; a part's data must end at or before
// it.
std::string PartFault(const ArchiveBytes& archive, const Part& part, std::uint64_t directory) {
    if (part.packedSize == kZip64Field || part.size == kZip64Field || part.header == kZip64Field) {
        return "ZIP64 fields, which the writer never writes";
    }
    unsigned char header[kLocalHeaderSize] = {};
    if (std::string fault = archive.Read(part.header, sizeof header, header); !fault.empty()) {
        return "no local header: " + fault;
    }
    if (U32(header) != kLocalHeader) return "no local header";
    // The name and extra lengths are taken from the local header, because its extra field may
    // differ from the directory's. A header at 0 with a 19-byte name and no extra field puts the
    // data at 49. The sum is 64-bit and cannot wrap.
    const std::uint64_t data =
        std::uint64_t{part.header} + kLocalHeaderSize + U16(header + 26) + U16(header + 28);
    if (data > directory || part.packedSize > directory - data) return "data past its place";
    Content content(IsXmlName(part.name));
    return ReadPart(archive, part, data, content);
}

// The end of the central directory record, found from the archive's end.
std::string EndOfDirectory(const ArchiveBytes& archive, std::uint64_t& at,
                           unsigned char (&record)[kEndOfDirectorySize]) {
    const std::uint64_t size = archive.Size();
    if (size < kEndOfDirectorySize) return "too short for a zip archive";
    const std::size_t tail =
        static_cast<std::size_t>(std::min<std::uint64_t>(size, kEndOfDirectorySize + kLongestComment));
    std::vector<unsigned char> bytes(tail);
    if (std::string fault = archive.Read(size - tail, tail, bytes.data()); !fault.empty()) {
        return "cannot be read: " + fault;
    }
    // Searches backwards, so the signature nearest the end wins. The decrement follows the test: a
    // tail of 100 bytes starts at index 78, the last with room for a whole record, and ends at 0.
    for (std::size_t i = tail - kEndOfDirectorySize + 1; i-- > 0;) {
        if (U32(bytes.data() + i) == kEndOfDirectory) {
            at = size - tail + i;
            std::memcpy(record, bytes.data() + i, kEndOfDirectorySize);
            return {};
        }
    }
    return "no end of the central directory";
}

}  // namespace

std::string ArchiveFault(const ArchiveBytes& archive) {
    std::uint64_t end = 0;
    unsigned char record[kEndOfDirectorySize] = {};
    if (std::string fault = EndOfDirectory(archive, end, record); !fault.empty()) return fault;
    const std::uint32_t count = U16(record + 10);
    const std::uint32_t length = U32(record + 12);
    const std::uint32_t start = U32(record + 16);
    // The length is capped before anything of that size is allocated, and start is compared with
    // end before the subtraction.
    if (length > kLongestDirectory || start > end || length > end - start) {
        return "the central directory is out of place";
    }
    std::vector<unsigned char> directory(length);
    if (std::string fault = archive.Read(start, length, directory.data()); !fault.empty()) {
        return "cannot be read: " + fault;
    }
    bool workbookPart = false;
    std::size_t at = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        // at never exceeds length, since it only advances by an entry already found to fit, so the
        // subtraction cannot wrap.
        if (length - at < kDirectoryEntrySize || U32(directory.data() + at) != kDirectoryEntry) {
            return "directory entry " + std::to_string(i) + " is damaged";
        }
        const unsigned char* entry = directory.data() + at;
        Part part;
        part.method = U16(entry + 10);
        part.checksum = U32(entry + 16);
        part.packedSize = U32(entry + 20);
        part.size = U32(entry + 24);
        const std::size_t nameLength = U16(entry + 28);
        part.header = U32(entry + 42);
        // The name, extra field and comment follow the fixed 46 bytes, and all three must be
        // stepped over to reach the next entry.
        const std::size_t entryLength =
            kDirectoryEntrySize + nameLength + U16(entry + 30) + U16(entry + 32);
        if (length - at < entryLength) return "directory entry " + std::to_string(i) + " is cut";
        part.name.assign(reinterpret_cast<const char*>(entry + kDirectoryEntrySize), nameLength);
        if (std::string fault = PartFault(archive, part, start); !fault.empty()) {
            return part.name + ": " + fault;
        }
        workbookPart = workbookPart || part.name == "xl/workbook.xml";
        at += entryLength;
    }
    // An archive whose parts are all sound still fails without this one; so does an empty
    // directory.
    return workbookPart ? std::string() : std::string("no xl/workbook.xml");
}

std::string ArchiveFault(std::string_view bytes) {
    return ArchiveFault(MemoryBytes(bytes));
}

Status CheckWrittenWorkbook(const std::string& path, const std::string& folder) {
    // The message names the folder, not the path of the file that was checked.
    const auto failed = [&folder](const std::string& reason) {
        return ErrorStatus(ErrorNumber::kPathFileAccessError,
                           "The workbook cannot be written in " + folder + ": " + reason);
    };
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!file.IsOpen() || ::fstat(file.Get(), &status) != 0) {
        return failed("it cannot be read back: " + SystemReason(errno));
    }
    // The size comes from the same descriptor that is read, so both concern one file even if the
    // path is replaced meanwhile.
    const std::string fault =
        ArchiveFault(FileBytes(file.Get(), static_cast<std::uint64_t>(status.st_size)));
    if (!fault.empty()) {
        // The writer leaves its own failed writes unreported: a disk that
        // filled or failed under it is what cuts a part short.
        return failed("part of it did not reach the disk (is the disk full?): " + fault);
    }
    return {};
}

}  // namespace sheetwright
