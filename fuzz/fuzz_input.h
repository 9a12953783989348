#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Takes the fuzzer's bytes apart: small numbers and texts, in the order a target asks.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size)
      : bytes_(reinterpret_cast<const char*>(data), size) {}

  bool Empty() const { return bytes_.empty(); }

  std::uint8_t Byte() {
    if (bytes_.empty())
      return 0;
    const auto value = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return value;
  }

  // A text up to the next NUL byte (or the end).
  std::string Text() {
    const std::size_t end = bytes_.find('\0');
    const std::string text(bytes_.substr(0, end));
    bytes_.remove_prefix(end == std::string_view::npos ? bytes_.size() : end + 1);
    return text;
  }

  // Everything not taken yet.
  std::string Rest() {
    std::string rest(bytes_);
    bytes_ = {};
    return rest;
  }

 private:
  std::string_view bytes_;
};

}  // namespace fuzz
