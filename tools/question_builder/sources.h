#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace question_builder {

struct Question {
  std::string origin;  ///< "file:line", for error messages.
  std::string text;
  std::vector<std::string> answers;  ///< The right one first.
  std::string picture;               ///< Empty for a question without one.
};

enum class SetKind { Plain, Extended, Image };

/// The questions of one source file, which become one encoded file of the same name.
struct QuestionSet {
  std::string name;
  SetKind kind = SetKind::Plain;
  std::vector<Question> questions;
};

struct Picture {
  std::filesystem::path source;
  std::filesystem::path destination;  ///< Relative to the asset folder.
};

struct Bank {
  std::vector<QuestionSet> sets;
  std::vector<Picture> pictures;
  std::vector<std::string> errors;  ///< Each names its file and line.
};

struct SourcePaths {
  std::filesystem::path questions;
  std::filesystem::path flags;         ///< A folder of <country code>.png.
  std::filesystem::path countryNames;  ///< The ISO 3166-1 table of iso-codes.
};

/// Reads and checks every source. It goes on after a bad entry, so that one run reports them all.
Bank ReadBank(const SourcePaths& paths);

}  // namespace question_builder
