// A value, or the error that took its place, for the failures the program
// expects (a missing file, a limit it cannot play by). Those travel as
// values, as leveldb's Status carries them, and every caller must look:
// exceptions are left for the unforeseen, and the browser's build has none.
#pragma once

#include <cassert>
#include <utility>
#include <variant>

namespace pelmora {

template <typename T, typename E>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: a value is a result
  Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT: so is an error

  bool ok() const { return state_.index() == 0; }

  // Only when ok().
  T& value() & { return *Value(); }
  const T& value() const& { return *Value(); }
  T&& value() && { return std::move(*Value()); }

  // Only when !ok().
  const E& error() const {
    assert(!ok());
    return *std::get_if<1>(&state_);
  }

 private:
  T* Value() {
    assert(ok());
    return std::get_if<0>(&state_);
  }
  const T* Value() const {
    assert(ok());
    return std::get_if<0>(&state_);
  }

  std::variant<T, E> state_;
};

}  // namespace pelmora
