#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace calc {

// The common error type: every failure the core reports carries its message text,
// which the window shows as it stands. Text() is the whole text, NUL bytes included;
// what() ends at the first of them.
class Error : public std::exception {
 public:
  explicit Error(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}

  const char* what() const noexcept override { return text_->c_str(); }
  const std::string& Text() const noexcept { return *text_; }

 private:
  std::shared_ptr<const std::string> text_;  // shared, so that copying an error never throws
};

// A text that is not a valid integer by the rules of StrToInt.
class ConvertError : public Error {
 public:
  explicit ConvertError(std::string_view text) : Error(Message(text)) {}

 private:
  // Appended in one buffer (GCC 12 takes the concatenation of temporaries for an overlapping
  // copy and warns).
  static std::string Message(std::string_view text) {
    constexpr std::string_view kRest = "' is not a valid integer value";
    std::string message;
    message.reserve(1 + text.size() + kRest.size());
    message += '\'';
    message += text;
    message += kRest;
    return message;
  }
};

// A schedule length out of range, or above the supported maximum durability.
class RangeError : public Error {
 public:
  RangeError() : Error("Range check error") {}
};

class OutOfMemoryError : public Error {
 public:
  OutOfMemoryError() : Error("Out of memory") {}
};

// A quotient with a zero divisor and a non-zero dividend.
class ZeroDivideError : public Error {
 public:
  ZeroDivideError() : Error("Floating point division by zero") {}
};

// A quotient of zero by zero.
class InvalidOpError : public Error {
 public:
  InvalidOpError() : Error("Invalid floating point operation") {}
};

// The text of the default error report: the error's own, closed by a full stop unless it is
// empty or already ends in "." or a character below it ("!", ",", "-", ")", a blank).
inline std::string ErrorReportText(std::string text) {
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace calc
