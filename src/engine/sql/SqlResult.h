#pragma once
// Outcomes of database calls. Every failure of the wrapper is one of these values; nothing throws.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace engine {

struct SqlError {
  int code = 0;         // the SQLite result code (extended where SQLite gives one)
  std::string message;  // SQLite's own text, with the wrapper's context in front
};

// The outcome of a call that yields nothing but success or an error.
class SqlStatus {
 public:
  SqlStatus() = default;  // success
  explicit SqlStatus(SqlError error) : error_(std::move(error)), ok_(false) {}

  [[nodiscard]] bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // The failure; only meaningful when !ok().
  [[nodiscard]] const SqlError& error() const { return error_; }

 private:
  SqlError error_;
  bool ok_ = true;
};

// A value or the error that stopped it.
template <class T>
class SqlResult {
 public:
  SqlResult(T value) : v_(std::move(value)) {}         // NOLINT: implicit by design
  SqlResult(SqlError error) : v_(std::move(error)) {}  // NOLINT: implicit by design

  [[nodiscard]] bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  [[nodiscard]] T& value() & {
    assert(ok() && "SqlResult::value() on an error");
    return std::get<0>(v_);
  }
  [[nodiscard]] const T& value() const& {
    assert(ok() && "SqlResult::value() on an error");
    return std::get<0>(v_);
  }
  [[nodiscard]] T&& value() && {
    assert(ok() && "SqlResult::value() on an error");
    return std::get<0>(std::move(v_));
  }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  [[nodiscard]] const SqlError& error() const {
    assert(!ok() && "SqlResult::error() on a value");
    return std::get<1>(v_);
  }
  // The error as a status, or success.
  [[nodiscard]] SqlStatus status() const { return ok() ? SqlStatus() : SqlStatus(error()); }

 private:
  std::variant<T, SqlError> v_;
};

}  // namespace engine
