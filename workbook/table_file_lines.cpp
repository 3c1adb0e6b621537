#include "table_file_lines.h"

#include <algorithm>

#include "text_encoding.h"

namespace sheetwright {

namespace {

// The bytes read from a file at a time.
constexpr std::size_t kPieceBytes = std::size_t{64} << 10;

// The bytes of the UTF-8 sequence a lead byte starts (1 for any other byte,
// which the check then refuses where it is not ASCII).
std::size_t SequenceBytes(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    return byte >= 0xF0u ? 4 : byte >= 0xE0u ? 3 : byte >= 0xC0u ? 2 : 1;
}

}  // namespace

TableFileBytes::TableFileBytes(std::string_view text)
    : next_(text.data()), end_(text.data() + text.size()) {
    utf8_ = IsValidUtf8(text);
}

TableFileBytes::TableFileBytes(std::FILE* file)
    : file_(file), buffer_(new char[kPieceBytes]) {}

bool TableFileBytes::ReadFailed() const { return file_ != nullptr && std::ferror(file_) != 0; }

bool TableFileBytes::Refill() {
    if (file_ == nullptr) {
        return false;
    }
    const std::size_t read = std::fread(buffer_.get(), 1, kPieceBytes, file_);
    next_ = buffer_.get();
    end_ = next_ + read;
    Check(std::string_view(next_, read));
    if (read == 0 && !cut_.empty()) {
        utf8_ = false;  // the file ends inside a sequence
        cut_.clear();
    }
    return read > 0;
}

void TableFileBytes::Check(std::string_view piece) {
    if (!utf8_) {
        return;
    }
    // A sequence the last piece cut is completed from this one's beginning.
    if (!cut_.empty()) {
        const std::size_t missing = SequenceBytes(cut_.front()) - cut_.size();
        const std::size_t taken = std::min(missing, piece.size());
        cut_.append(piece.substr(0, taken));
        piece.remove_prefix(taken);
        if (taken < missing) {
            return;
        }
        utf8_ = IsValidUtf8(cut_);
        cut_.clear();
    }
    // A sequence this piece cuts waits for the next one.
    std::size_t lead = piece.size();
    for (std::size_t back = 1; back <= 3 && back <= piece.size(); ++back) {
        if (!IsUtf8Continuation(piece[piece.size() - back])) {
            lead = piece.size() - back;
            break;
        }
    }
    if (lead < piece.size() && SequenceBytes(piece[lead]) > piece.size() - lead) {
        cut_.assign(piece.substr(lead));
        piece = piece.substr(0, lead);
    }
    utf8_ = utf8_ && IsValidUtf8(piece);
}

bool TableFileBytes::AllUtf8() {
    while (utf8_ && file_ != nullptr && Refill()) {
        next_ = end_;
    }
    return utf8_;
}

void LineFields::Start(LastField last, std::size_t keep) {
    last_ = last;
    keep_ = keep;
    kept_.clear();
    field_.clear();
    blanks_ = 0;
    fieldStarted_ = false;
    bytes_ = 0;
    count_ = 0;
    tooLong_ = 0;
    first_ = '\0';
    nonBlank_ = false;
}

void LineFields::Add(char byte) {
    if (bytes_++ == 0) {
        first_ = byte;
    }
    if (byte != ' ') {
        nonBlank_ = true;
    }
    if (byte == '\t') {
        Close();
        return;
    }
    fieldStarted_ = true;
    if (count_ >= keep_) {
        return;
    }
    // Blanks wait until text follows them: those around a field are dropped.
    if (byte == ' ') {
        blanks_ += field_.empty() ? 0 : 1;
        return;
    }
    if (field_.size() + blanks_ >= kMaximumFieldBytes) {
        tooLong_ = tooLong_ == 0 ? count_ + 1 : tooLong_;
        return;
    }
    field_.append(blanks_, ' ');
    blanks_ = 0;
    field_.push_back(byte);
}

void LineFields::Finish() {
    if (fieldStarted_ || last_ == LastField::kAlways) {
        Close();
    }
}

void LineFields::Close() {
    if (count_ < keep_) {
        kept_.push_back(std::move(field_));
    }
    ++count_;
    field_.clear();
    blanks_ = 0;
    fieldStarted_ = false;
}

}  // namespace sheetwright
