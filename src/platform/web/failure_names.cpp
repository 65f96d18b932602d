/*
 * Turns the word the page gives for a file it could not supply into a FileFailure, by exact,
 * case-sensitive comparison with a short table; any other word yields nullopt, which the caller
 * must handle.
 */
#include "platform/web/failure_names.h"

#include <utility>

namespace pelmora {

std::optional<FileFailure> FileFailureNamed(std::u16string_view name) {
  static constexpr std::pair<std::u16string_view, FileFailure> kNames[] = {
      {u"missing", FileFailure::kMissing},     {u"noPermission", FileFailure::kNoPermission},
      {u"notAFile", FileFailure::kNotAFile},   {u"tooLarge", FileFailure::kTooLarge},
      {u"inUse", FileFailure::kInUse},         {u"unreadable", FileFailure::kUnreadable},
  };
  for (const auto& [known, failure] : kNames) {
    if (known == name) return failure;
  }
  return std::nullopt;
}

}  // namespace pelmora
