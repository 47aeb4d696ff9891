/*
 * Reads question files of fields separated by bars into one bank, and gathers the problems of all
 * files instead of stopping at the first. Each line is split, turned into a question by the parser
 * of its set, checked and only then added. The checks throw std::invalid_argument, which ReadSet
 * catches for each line and records with file and line number; other exceptions, such as those
 * from a malformed country table, end the whole read. One reader serves all sets, so repeats are
 * found across files too.
 */
#include "sources.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace question_builder {
namespace {

namespace fs = std::filesystem;
using Fields = std::vector<std::string>;

constexpr int kDifficultySets = 15;
constexpr size_t kMinAnswers = 3;
constexpr size_t kExtendedAnswers = 4;
// What the question panel and an answer plate can show, in characters.
constexpr size_t kMaxQuestionLength = 90;
constexpr size_t kMaxAnswerLength = 22;

void Require(bool condition, const std::string& problem) {
  if (!condition) throw std::invalid_argument(problem);
}

std::string Trim(const std::string& text) {
  // The carriage return is included because getline leaves it at the end of lines from Windows
  // files.
  constexpr const char* kBlanks = " \t\r";
  const size_t first = text.find_first_not_of(kBlanks);
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

Fields SplitFields(const std::string& line) {
  Fields fields;
  // Running up to and including the size keeps an empty last field: "a|b|" gives "a", "b" and "",
  // which CheckText then reports. Even an empty line gives one field.
  for (size_t start = 0; start <= line.size();) {
    const size_t end = std::min(line.find('|', start), line.size());
    fields.push_back(Trim(line.substr(start, end - start)));
    start = end + 1;
  }
  return fields;
}

std::string TakeFirst(Fields& fields) {
  Require(!fields.empty(), "too few fields");
  std::string first = std::move(fields.front());
  fields.erase(fields.begin());
  return first;
}

size_t CountCharacters(const std::string& utf8) {
  // Skips UTF-8 continuation bytes, which look like 10xxxxxx, so "é" takes two bytes but counts
  // once.
  return std::ranges::count_if(utf8, [](unsigned char byte) { return (byte & 0xC0) != 0x80; });
}

/// Lower-case letters and digits only, so that a repeat is found whatever its spacing or punctuation.
std::string Fingerprint(const std::string& text) {
  std::string fingerprint;
  // Unsigned, because isalnum and tolower are undefined for negative values.
  for (const unsigned char c : text) {
    if (std::isalnum(c)) fingerprint += static_cast<char>(std::tolower(c));
  }
  return fingerprint;
}

void CheckText(const std::string& text, size_t maxLength) {
  Require(!text.empty(), "empty field");
  Require(CountCharacters(text) <= maxLength, "longer than " + std::to_string(maxLength) + " characters: " + text);
  // JSON would escape these, and the game shows escapes as they are written.
  const auto needsEscape = [](unsigned char c) { return c == '\\' || c == '"' || c < ' '; };
  Require(std::ranges::none_of(text, needsEscape), "backslash, tab or straight quote (use curly ones): " + text);
}

void CheckShape(const Question& question, SetKind kind) {
  const Fields& answers = question.answers;
  Require(kind != SetKind::Extended || answers.size() == kExtendedAnswers, "needs exactly four answers");
  Require(answers.size() >= kMinAnswers, "needs a right answer and two wrong ones");
  CheckText(question.text, kMaxQuestionLength);
  for (const std::string& answer : answers) CheckText(answer, kMaxAnswerLength);
  // Compares the exact text after trimming, so answers that differ only in case count as
  // different.
  Require(std::set(answers.begin(), answers.end()).size() == answers.size(), "repeated answer");
}

/// Everyday country names by lower-case two-letter code.
std::map<std::string, std::string> ReadCountryNames(const fs::path& file) {
  const auto table = nlohmann::json::parse(std::ifstream(file));
  std::map<std::string, std::string> names;
  for (const auto& country : table.at("3166-1")) {
    // The fingerprint turns a code such as "FR" into "fr", the form in which the flag file has to
    // write it.
    names[Fingerprint(country.at("alpha_2"))] = country.at(country.contains("common_name") ? "common_name" : "name");
  }
  return names;
}

class BankReader {
 public:
  explicit BankReader(const SourcePaths& paths) : paths(paths), countryNames(ReadCountryNames(paths.countryNames)) {}

  // Moves the bank out, so it can be called only on a reader that is being given up, such as a
  // temporary.
  Bank Read() && {
    for (int i = 0; i < kDifficultySets; ++i) {
      ReadSet((i < 10 ? "difficulty_0" : "difficulty_") + std::to_string(i), SetKind::Plain, &BankReader::ParseText);
    }
    ReadSet("extended_1", SetKind::Extended, &BankReader::ParseText);
    ReadSet("extended_2", SetKind::Extended, &BankReader::ParseText);
    ReadSet("general", SetKind::Image, &BankReader::ParseGeneral);
    ReadSet("flag", SetKind::Image, &BankReader::ParseFlag);
    ReadSet("logo", SetKind::Image, &BankReader::ParseLogo);
    return std::move(bank);
  }

 private:
  using Parser = Question (BankReader::*)(Fields);

  void ReadSet(const std::string& name, SetKind kind, Parser parse) {
    const fs::path path = paths.questions / (name + ".txt");
    // The reference stays valid because no other set is added while this one is read.
    QuestionSet& set = bank.sets.emplace_back(QuestionSet{.name = name, .kind = kind});
    // A file that cannot be opened gives no lines and so ends in the error about no usable
    // question.
    std::ifstream file(path);
    std::string line;
    // Blank lines and comments are counted as well, so the number matches what an editor shows.
    for (int number = 1; std::getline(file, line); ++number) {
      if (Trim(line).empty() || line.starts_with('#')) continue;
      const std::string origin = path.string() + ":" + std::to_string(number);
      try {
        Question question = (this->*parse)(SplitFields(line));
        // Has to be set before CheckNotRepeated, which remembers it for the message about a later
        // repeat.
        question.origin = origin;
        CheckShape(question, kind);
        CheckNotRepeated(question);
        set.questions.push_back(std::move(question));
      } catch (const std::invalid_argument& problem) {
        bank.errors.push_back(origin + ": " + problem.what());
      }
    }
    if (set.questions.empty()) bank.errors.push_back(path.string() + ": no usable question");
  }

  Question ParseText(Fields fields) {
    std::string text = TakeFirst(fields);
    return {.text = std::move(text), .answers = std::move(fields)};
  }

  Question ParseGeneral(Fields fields) {
    const std::string picture = TakeFirst(fields);
    AddDrawing("General", picture);
    Question question = ParseText(std::move(fields));
    question.picture = picture;
    return question;
  }

  Question ParseLogo(Fields fields) {
    const std::string picture = TakeFirst(fields);
    AddDrawing("Logo", picture);
    // Each logo needs two drawings, and the question is refused when either is missing.
    AddDrawing("Logo", picture + "_1");
    return {.text = "Logo", .answers = std::move(fields), .picture = picture};
  }

  Question ParseFlag(Fields codes) {
    // The first code is both the right answer and the flag shown: "fr|de|it" shows fr.png and
    // offers the names of all three countries. SplitFields never returns an empty list, so there
    // is a front.
    Question question{.text = "Flag", .picture = codes.front()};
    for (const std::string& code : codes) {
      Require(countryNames.contains(code), "unknown country code: " + code);
      question.answers.push_back(countryNames.at(code));
    }
    AddPicture(paths.flags / (question.picture + ".png"), "Flag");
    return question;
  }

  void AddDrawing(const fs::path& category, const std::string& name) {
    AddPicture(paths.questions / category / (name + ".svg"), category);
  }

  void AddPicture(const fs::path& source, const fs::path& category) {
    Require(fs::is_regular_file(source), "missing picture " + source.string());
    // The destination is relative to the asset folder, for example "Flag/fr.png".
    bank.pictures.push_back({source, category / source.filename()});
  }

  void CheckNotRepeated(const Question& question) {
    // The picture is part of the key because all flag questions share one text: "flag/fr" and
    // "flag/de" are different questions. On a repeat, emplace keeps the earlier entry, so the
    // message can name where the question first stood.
    const auto [first, isNew] = origins.emplace(Fingerprint(question.text) + "/" + question.picture, question.origin);
    Require(isNew, "repeats the question at " + first->second);
  }

  const SourcePaths& paths;
  const std::map<std::string, std::string> countryNames;
  std::map<std::string, std::string> origins;
  Bank bank;
};

}  // namespace

Bank ReadBank(const SourcePaths& paths) { return BankReader(paths).Read(); }

}  // namespace question_builder
