/*
 * Chooses the set that a question comes from and hands out its texts, right answer first among the
 * answers. Plain requests go to an extended set now and then, and otherwise to the difficulty
 * sets. Picture requests go to the set of their category and can come back empty, so the caller
 * has to look at texture2D. Each set remembers what it has dealt until ReloadQuestion replaces it.
 */
#include "game/rounds/questions/question_loader.h"

#include <numeric>

#include "engine/text/strings.h"

using GameDefine::Mode;
using GameDefine::QuizCategory;

namespace {

constexpr int kExtendedOneIn = 5;

bool RollOneIn(int odds) { return Random::Range(1, 999) % odds == 0; }

QuestionTexts HandOut(const QuestionEntry& entry) {
  QuestionTexts texts = {entry.text, entry.rightAnswer};
  texts.insert(texts.end(), entry.wrongAnswers.begin(), entry.wrongAnswers.end());
  Log::Info("Question: {}", Strings::Join(texts, " | "));
  return texts;
}

}  // namespace

std::vector<std::string> QuestionLoader::ShippedDifficultyFiles() {
  std::vector<std::string> files;
  for (int i = 0; i < kDifficultyCount; ++i) files.push_back(fmt::format("Questions/difficulty_{:02}.txt", i));
  return files;
}

void QuestionLoader::ReloadQuestion() {
  // The loop below appends, so the old sets must go first to keep one set for each file.
  questionJson.clear();
  for (const std::string& file : question) questionJson.emplace_back(file, QuestionFile::ReadLineSet);
  generalQuestionJson = {generalQuestion, QuestionFile::ReadLineSet};
  logoQuestionJson = {logoQuestion, QuestionFile::ReadLineSet};
  flagQuestionJson = {flagQuestion, QuestionFile::ReadLineSet};
  extendQuestion1Json = {extendQuestion1, QuestionFile::ReadExtendedSet};
  extendQuestion2Json = {extendQuestion2, QuestionFile::ReadExtendedSet};
}

QuestionTexts QuestionLoader::GetARandomQuesion(int index, int answerChoiseCount, Mode mode) {
  // About one question in five leaves the difficulty sets, and the second roll picks either
  // extended set about equally. If the chosen one has no entry with enough answers, the difficulty
  // sets serve after all.
  if (RollOneIn(kExtendedOneIn) && mode != Mode::iq85) {
    QuestionSet& extended = RollOneIn(2) ? extendQuestion1Json : extendQuestion2Json;
    if (const auto entry = extended.Draw(answerChoiseCount)) return HandOut(*entry);
  }
  return HandOut(DrawPlain(index, answerChoiseCount));
}

ImageQuestion QuestionLoader::GetImageQuestion(QuizCategory quizCategory, int answerChoiseCount) {
  std::optional<QuestionEntry> entry = ImageSet(quizCategory).Draw(answerChoiseCount);
  if (!entry) return {};

  const std::string path = fmt::format("{0}/{1}", EnumName(quizCategory), entry->pictureName);
  Sprite answerPicture;
  if (quizCategory == QuizCategory::Flag) {
    entry->text = "Guess the Country.";
  } else if (quizCategory == QuizCategory::Logo) {
    entry->text = "Indentify this logo brand.";
    // For a picture named x, the question shows x and the reveal shows x_1 from the same folder.
    answerPicture = Sprite::FindOwned(path + "_1");
  }
  // Each is seen once in a long while, and there are too many to keep all.
  return {.texts = HandOut(*entry), .texture2D = Sprite::FindOwned(path), .textureAns = answerPicture};
}

QuestionEntry QuestionLoader::DrawPlain(int index, int answerCount) {
  std::vector<int> nearestFirst(questionJson.size());
  std::iota(nearestFirst.begin(), nearestFirst.end(), 0);
  // Sorts by distance, then by the lower index: 2 gives 2, 1, 3, 0, 4 and so on. An index beyond
  // either end starts from the set at that end.
  std::ranges::sort(nearestFirst, {}, [index](int set) { return std::pair(std::abs(set - index), set); });
  for (const int set : nearestFirst) {
    if (auto entry = questionJson[set].Draw(answerCount)) return std::move(*entry);
  }
  throw DataError(fmt::format("No difficulty set has a question with {} answers", answerCount));
}

QuestionSet& QuestionLoader::ImageSet(QuizCategory category) {
  if (category == QuizCategory::Logo) return logoQuestionJson;
  // Every category but Logo and Flag shares the general set.
  return category == QuizCategory::Flag ? flagQuestionJson : generalQuestionJson;
}
