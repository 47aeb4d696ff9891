#pragma once

#include <string>
#include <string_view>
#include <vector>

/// One question as its file holds it.
struct QuestionEntry {
  std::string text;
  std::string rightAnswer;
  std::vector<std::string> wrongAnswers;
  std::string pictureName;  ///< Means something in image sets only.

  bool operator==(const QuestionEntry&) const = default;
};

/// Question files are Base64 of JSON whose strings count as they are written, escapes included.
/// Both readers leave out an entry that is too short to be a question, and throw `DataError` on a broken file.
namespace QuestionFile {

/// A plain or image set. An entry is one string of lines: question, right answer, wrong answers, picture name.
std::vector<QuestionEntry> ReadLineSet(std::string_view encoded);

/// The root's first member lists entries of [unused, question, four answers, unused, number of the right answer].
std::vector<QuestionEntry> ReadExtendedSet(std::string_view encoded);

}  // namespace QuestionFile
