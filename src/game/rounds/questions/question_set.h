#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rounds/questions/question_file.h"

/// The questions of one file, dealt like a deck: none comes again before all have come.
class QuestionSet {
 public:
  using Reader = std::vector<QuestionEntry> (*)(std::string_view encoded);

  QuestionSet() = default;
  /// Reads the resource `path`. One that is missing or broken is logged and gives an empty set.
  QuestionSet(std::string path, Reader read);

  /// A random entry with `answerCount` - 1 of its wrong answers, picked at random. Nothing when no entry has as many.
  std::optional<QuestionEntry> Draw(int answerCount);

 private:
  std::optional<QuestionEntry> DrawRemaining(size_t wrongCount);

  std::string file;
  std::vector<QuestionEntry> entries;
  std::vector<size_t> remaining;  ///< Indexes into `entries`, refilled by the draw that finds none left.
};
