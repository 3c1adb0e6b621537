// A fixed-width text field as the data files hold it: at most N characters,
// always terminated in memory.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace orvan {

template <std::size_t N>
class FixedText {
  public:
    static constexpr std::size_t width = N;

    FixedText() = default;
    FixedText(std::string_view text) { assign(text); }  // NOLINT: texts convert freely
    FixedText(const char* text) : FixedText(std::string_view(text)) {}  // NOLINT

    // Keeps at most the field's width of the text.
    void assign(std::string_view text) {
        const std::size_t n = std::min(text.size(), N);
        std::fill(chars_.begin(), chars_.end(), '\0');
        std::copy_n(text.data(), n, chars_.begin());
    }

    // The text up to its first zero byte.
    std::string_view view() const { return std::string_view(chars_.data()); }
    const char* c_str() const { return chars_.data(); }
    // The whole field (N bytes and the terminator), as readers fill it.
    char* data() { return chars_.data(); }
    const char* data() const { return chars_.data(); }

    friend bool operator==(const FixedText& a, const FixedText& b) { return a.chars_ == b.chars_; }

  private:
    std::array<char, N + 1> chars_{};
};

}  // namespace orvan
