#pragma once

// The one error shape of the engine's fallible calls, so that every caller
// asks the same question the same way:
//
//   Outcome    done, or failed with the reason;
//   Result<T>  a value, or the reason it could not be had;
//   Failure    what a failing call returns into either of them.
//
//   Outcome WriteSettingLine(...) { ... return Failure("cannot read " + file.string()); ... return {}; }
//   if (const Outcome written = WriteSettingLine(...); !written) log.Warning(written.reason());
//
// The reason is plain words for the log or the player (its caller says
// which). No exceptions are thrown; an ok Outcome or Result holds no text and
// allocates nothing. Both are [[nodiscard]]: a caller that leaves a failure
// to be told elsewhere (a flush the save notice reports) says so with
// `std::ignore =`.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>  // std::ignore, for an Outcome left to be told elsewhere
#include <type_traits>
#include <utility>

namespace ovr {

// A failure and its reason, on its way to an Outcome or a Result.
struct Failure {
  explicit Failure(std::string why) : reason(std::move(why)) {}
  std::string reason;
};

class [[nodiscard]] Outcome {
 public:
  Outcome() = default;  // done
  // Implicit, so that a failing call can `return Failure(...)`.
  Outcome(Failure failure) : failed_(true), reason_(std::move(failure.reason)) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return !failed_; }
  // Why it failed; empty when it did not.
  const std::string& reason() const { return reason_; }
  bool operator==(const Outcome&) const = default;

 private:
  bool failed_ = false;
  std::string reason_;
};
// An ok one is made without allocating (a default string holds no text).
static_assert(std::is_nothrow_default_constructible_v<Outcome>);

namespace outcome_detail {
[[noreturn]] inline void NoValue(const std::string& reason) {
  std::fprintf(stderr, "Result read without a value (failed: %s)\n", reason.c_str());
  std::abort();
}
}  // namespace outcome_detail

template <class T>
class [[nodiscard]] Result {
  static_assert(!std::is_reference_v<T> && !std::is_same_v<std::remove_cv_t<T>, Failure>,
                "a Result holds a value or a Failure");

 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Failure failure) : reason_(std::move(failure.reason)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // Why there is no value; empty when there is one.
  const std::string& reason() const { return reason_; }
  // The value; reading it from a failed Result is a fault of the caller and
  // stops the program with the reason.
  T& value() & { return *Checked(); }
  const T& value() const& { return *Checked(); }
  T&& value() && { return std::move(*Checked()); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return Checked(); }
  const T* operator->() const { return Checked(); }
  // The value, or `other` in its place when there is none.
  template <class U>
  T value_or(U&& other) const& {
    return ok() ? *value_ : static_cast<T>(std::forward<U>(other));
  }
  template <class U>
  T value_or(U&& other) && {
    return ok() ? std::move(*value_) : static_cast<T>(std::forward<U>(other));
  }
  // Ok or failed with the same reason, without the value.
  Outcome outcome() const { return ok() ? Outcome() : Outcome(Failure(reason_)); }

 private:
  T* Checked() {
    if (!ok()) outcome_detail::NoValue(reason());
    return &*value_;
  }
  const T* Checked() const {
    if (!ok()) outcome_detail::NoValue(reason());
    return &*value_;
  }

  std::optional<T> value_;
  std::string reason_;
};

}  // namespace ovr
