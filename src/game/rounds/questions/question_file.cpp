/*
 * Turns the text of a question file into entries: Base64 is decoded, escapes are protected, the
 * JSON is parsed and its members are read by position. Both readers share these steps and differ
 * in how they take an entry apart. An entry that is too short is dropped and the rest are kept.
 */
#include "game/rounds/questions/question_file.h"

#include "engine/data/crypto.h"
#include "engine/prelude.h"
#include "engine/text/strings.h"

namespace QuestionFile {
namespace {

// Question, right answer, one wrong answer and picture name.
constexpr size_t kMinLines = 4;

// Positions in an extended entry.
constexpr size_t kTextMember = 1;
constexpr size_t kRightNumberMember = 7;
constexpr int kExtendedAnswers = 4;

/// Escapes every escape, so that parsing gives each string back as it is written.
std::string ProtectEscapes(std::string_view json) {
  std::string result;
  bool afterBackslash = false;
  for (const char c : json) {
    // A written \" becomes \\\", which the parser turns back into \". A quote without a backslash
    // is left alone and still ends its string.
    if (c == '\\' || (afterBackslash && c == '"')) result += '\\';
    result += c;
    // The second of two backslashes completes the escape, so a quote after the pair ends the
    // string.
    afterBackslash = c == '\\' && !afterBackslash;
  }
  return result;
}

Json Decode(std::string_view encoded) {
  const std::optional<std::string> json = Crypto::FromBase64(Strings::Trim(encoded));
  if (!json) throw DataError("not Base64");
  return Json::Parse(ProtectEscapes(*json));
}

/// Arrays and objects serve alike: members go by their position.
Json::Array MembersOf(const Json& container) {
  if (!container.IsMap()) return container.AsArray();
  Json::Array members;
  for (const auto& [name, member] : container.AsMap()) members.push_back(member);
  return members;
}

std::vector<std::string> SplitLines(std::string_view written) {
  // Line ends are still a written backslash and n here, because the escapes were protected; a real
  // line feed does not split the text.
  const std::string text = Strings::Replace(Strings::Replace(written, R"(\r\n)", R"(\n)"), R"(\")", R"(")");
  return Strings::Split(text, R"(\n)");
}

std::optional<QuestionEntry> ReadExtendedEntry(const Json::Array& members) {
  if (members.size() <= kRightNumberMember) return std::nullopt;
  const int rightNumber = members[kRightNumberMember].AsInt();
  // Answers are numbered from 1, so 0 is as invalid as 5.
  if (rightNumber < 1 || rightNumber > kExtendedAnswers) return std::nullopt;

  QuestionEntry entry{.text = members[kTextMember].AsString()};
  for (int number = 1; number <= kExtendedAnswers; ++number) {
    // Answer 1 is at position 2, and answer 4 at position 5.
    const std::string& answer = members[kTextMember + number].AsString();
    if (number == rightNumber) {
      entry.rightAnswer = answer;
    } else {
      entry.wrongAnswers.push_back(answer);
    }
  }
  return entry;
}

}  // namespace

std::vector<QuestionEntry> ReadLineSet(std::string_view encoded) {
  std::vector<QuestionEntry> entries;
  for (const Json& member : MembersOf(Decode(encoded))) {
    const std::vector<std::string> lines = SplitLines(member.AsString());
    if (lines.size() < kMinLines) continue;
    // Lines Q, A, B, C, P give the right answer A, the wrong answers B and C, and the picture P.
    entries.push_back({.text = lines[0],
                       .rightAnswer = lines[1],
                       .wrongAnswers = {lines.begin() + 2, lines.end() - 1},
                       .pictureName = lines.back()});
  }
  return entries;
}

std::vector<QuestionEntry> ReadExtendedSet(std::string_view encoded) {
  const Json::Array root = MembersOf(Decode(encoded));
  if (root.empty()) throw DataError("no list of entries");
  std::vector<QuestionEntry> entries;
  for (const Json& member : MembersOf(root.front())) {
    if (auto entry = ReadExtendedEntry(MembersOf(member))) entries.push_back(std::move(*entry));
  }
  return entries;
}

}  // namespace QuestionFile
