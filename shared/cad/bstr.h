#pragma once

#include <optional>
#include <string>
#include <utility>

namespace cad {

// An automation text. It can be null, which is not the same value as "":
// some hand-overs send a null text on purpose (separators in macro lists,
// empty options), and tests must be able to tell the two apart.
class BStr {
 public:
  // A null text, as a fresh automation string is.
  BStr() = default;
  BStr(std::string text) : text_(std::move(text)) {}
  // A null pointer gives a null text.
  BStr(const char* text) {
    if (text != nullptr) {
      text_ = text;
    }
  }

  static BStr Null() { return BStr(); }
  // The null text for "", otherwise the text.
  static BStr NullIfEmpty(const std::string& text) { return text.empty() ? BStr() : BStr(text); }

  bool IsNull() const { return !text_.has_value(); }
  // The characters; "" for a null text.
  const std::string& Text() const { return text_ ? *text_ : Empty(); }

  friend bool operator==(const BStr&, const BStr&) = default;

 private:
  static const std::string& Empty() {
    static const std::string kEmpty;
    return kEmpty;
  }

  std::optional<std::string> text_;
};

}  // namespace cad
