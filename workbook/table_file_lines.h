// A table file's lines as they are read, a piece of the file at a time:
// each line split into its fields at TABs as its bytes come, keeping only
// the fields a reader asks for, so that what a file holds beyond them costs
// no memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sheetwright {

// Whether the text after a line's last TAB is always a field: in fixed-input
// and iterated-input lines it is the units, also when empty.
enum class LastField { kWhenNotEmpty, kAlways };

// The bytes of a table file, from a text in memory or read from a file a
// piece at a time, with whether all of them are UTF-8.
class TableFileBytes {
  public:
    explicit TableFileBytes(std::string_view text);
    // Reads file (left open for its owner) in pieces of its own.
    explicit TableFileBytes(std::FILE* file);

    // The next byte; false at the end or on a read error.
    bool Next(char& byte) {
        if (next_ == end_ && !Refill()) {
            return false;
        }
        byte = *next_++;
        return true;
    }
    bool AtEnd() { return next_ == end_ && !Refill(); }
    bool ReadFailed() const;
    // Whether the whole input is UTF-8: what is still unread is read for it.
    bool AllUtf8();

  private:
    bool Refill();
    // Checks the piece just read, with a sequence it cuts carried over to
    // the next.
    void Check(std::string_view piece);

    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    const char* next_ = nullptr;
    const char* end_ = nullptr;
    std::string cut_;  // the beginning of a sequence the last piece cut
    bool utf8_ = true;
};

// The fields of one line as its bytes come: every TAB closes a field, and
// the text after the last one is a field when it is not empty or last is
// kAlways; only the blank counts for the trimming of fields. Keeps the first
// `keep` fields and counts all of them.
class LineFields {
  public:
    // A field longer than this is longer than any worksheet cell can hold
    // (32,767 characters, each at most three bytes of UTF-8 per unit): it is
    // not kept further.
    static constexpr std::size_t kMaximumFieldBytes = 3 * 32767;
    static constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

    void Start(LastField last, std::size_t keep);
    void Add(char byte);
    void Finish();

    bool Empty() const { return bytes_ == 0; }
    // Empty or only blanks.
    bool Blank() const { return !nonBlank_; }
    bool StartsWithDash() const { return first_ == '-'; }
    std::size_t Count() const { return count_; }
    // The first kept field cut at kMaximumFieldBytes (1-based), 0 for none.
    std::size_t TooLong() const { return tooLong_; }
    std::vector<std::string>& Kept() { return kept_; }

  private:
    void Close();

    LastField last_ = LastField::kWhenNotEmpty;
    std::size_t keep_ = kAll;
    std::vector<std::string> kept_;
    std::string field_;
    std::size_t blanks_ = 0;      // blanks after field_'s text, kept only if more follows
    bool fieldStarted_ = false;   // any byte since the last TAB
    std::size_t bytes_ = 0;
    std::size_t count_ = 0;
    std::size_t tooLong_ = 0;
    char first_ = '\0';
    bool nonBlank_ = false;
};

}  // namespace sheetwright
