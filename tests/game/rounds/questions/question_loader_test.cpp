/*
 * Asks the loader for questions, either from the shipped sets or from small ones that a test
 * writes into an overlay folder. A test writes its replacements first, then calls ReloadQuestion,
 * then draws. What is checked is the order of dealing, the mix by mode, the fallback between
 * difficulties and the pictures.
 */
#include "game/rounds/questions/question_loader.h"

#include <set>

#include "engine/data/crypto.h"
#include "engine/storage/files.h"
#include "engine/storage/resources.h"
#include "support/engine_test.h"

namespace {

using GameDefine::Mode;
using GameDefine::QuizCategory;

class QuestionLoaderTest : public EngineTest {
 protected:
  QuestionLoaderTest() { options.assetOverlays = {options.dataFolder / "overlay"}; }

  // Question files are stored as Base64, so the readable JSON is encoded on its way into the
  // overlay.
  void Replace(const std::string& file, std::string_view json) {
    Files::WriteAtomically(options.assetOverlays.front() / file, Crypto::ToBase64(json), Files::Survives::Crash);
  }

  // Uses the mode that mixes in no extended questions, so the texts come from the line sets alone.
  QuestionTexts Ask(int difficulty, int answerCount = 2) {
    return loader.GetARandomQuesion(difficulty, answerCount, Mode::iq85);
  }

  QuestionLoader loader;
};

TEST_F(QuestionLoaderTest, DealsEveryShippedQuestionOnceBeforeAnyComesAgain) {
  loader.ReloadQuestion();
  std::set<std::string> asked;
  for (int difficulty = 0; difficulty < QuestionLoader::kDifficultyCount; ++difficulty) {
    const size_t count = QuestionFile::ReadLineSet(Resources::ReadText(loader.question.at(difficulty))).size();
    EXPECT_GE(count, 30u);
    for (size_t i = 0; i < count; ++i) {
      // Three answers make four texts, the question being the first. The asked set is shared by
      // all difficulties, so a question that appears in two of them fails as well.
      const QuestionTexts texts = Ask(difficulty, 3);
      ASSERT_EQ(texts.size(), 4u);
      EXPECT_TRUE(asked.insert(texts[0]).second) << texts[0];
    }
    // All of the set has been dealt by now, so one more draw has to give a known question.
    EXPECT_TRUE(asked.contains(Ask(difficulty)[0])) << "an emptied set starts again";
  }
  for (const std::string& file : {loader.extendQuestion1, loader.extendQuestion2}) {
    EXPECT_GE(QuestionFile::ReadExtendedSet(Resources::ReadText(file)).size(), 40u);
  }
}

TEST_F(QuestionLoaderTest, EveryShippedPictureLoads) {
  loader.ReloadQuestion();
  const struct {
    QuizCategory category;
    std::string file;
    size_t atLeast;
    std::string fixedText;
  } sets[] = {{QuizCategory::General, loader.generalQuestion, 20},
              {QuizCategory::Flag, loader.flagQuestion, 100, "Guess the Country."},
              {QuizCategory::Logo, loader.logoQuestion, 12, "Indentify this logo brand."}};
  const Vec2 size(320, 240);
  const std::size_t kept = Sprite::LibrarySize();
  for (const auto& set : sets) {
    const size_t count = QuestionFile::ReadLineSet(Resources::ReadText(set.file)).size();
    EXPECT_GE(count, set.atLeast);
    for (size_t i = 0; i < count; ++i) {
      const ImageQuestion drawn = loader.GetImageQuestion(set.category, 2);
      ASSERT_EQ(drawn.texts.size(), 3u);
      SCOPED_TRACE(drawn.texts[1]);
      EXPECT_TRUE(set.fixedText.empty() || drawn.texts[0] == set.fixedText);
      EXPECT_EQ(drawn.texture2D.NativeSize(), size);
      // Only a logo question has a second picture for its answer; for the others it is empty and
      // measures 0 by 0.
      EXPECT_EQ(drawn.textureAns.NativeSize(), set.category == QuizCategory::Logo ? size : Vec2(0, 0));
    }
  }
  // Each drawn question goes out of scope at the end of its pass and must take its pictures out of
  // the library with it.
  EXPECT_EQ(Sprite::LibrarySize(), kept) << "the pictures go with the questions";
}

TEST_F(QuestionLoaderTest, OnlyTheHarderModesMixInExtendedQuestions) {
  Replace(loader.question[0], R"(["Plain\nRight\nWrong\n"])");
  Replace(loader.extendQuestion1, R"([[[0, "One", "a", "Right", "c", "d", "", 2]]])");
  Replace(loader.extendQuestion2, R"([[[0, "Two", "a", "b", "c", "Right", "", 4]]])");
  loader.ReloadQuestion();
  Random::Seed(1);
  for (const Mode mode : {Mode::iq85, Mode::iq115, Mode::iqVIP}) {
    std::multiset<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
      const QuestionTexts texts = loader.GetARandomQuesion(0, 2, mode);
      ASSERT_EQ(texts.at(1), "Right");
      // The question and its one wrong answer go into the same collection, so the letters checked
      // below show that every wrong answer of the extended questions gets its turn.
      seen.insert({texts[0], texts.at(2)});
    }
    const bool mixes = mode != Mode::iq85;
    // Each extended set should supply about a tenth of 1000 draws. The standard deviation is then
    // about 9.5, so a margin of 35 is wide, and the seed makes the run repeatable. In the plain
    // mode the margin is 0.
    EXPECT_NEAR(seen.count("One"), mixes ? 100 : 0, mixes ? 35 : 0);
    EXPECT_NEAR(seen.count("Two"), mixes ? 100 : 0, mixes ? 35 : 0);
    for (const char* wrong : {"a", "b", "c", "d"}) EXPECT_EQ(seen.contains(wrong), mixes);
  }
}

TEST_F(QuestionLoaderTest, UsesTheNearestDifficultyWhenASetHasNothingUsable) {
  Replace(loader.question[12], R"(["Three answers\nA\nB\nC\n"])");
  Replace(loader.question[13], "broken");
  Replace(loader.question[14], R"(["Two answers\nA\nB\n"])");
  loader.ReloadQuestion();
  EXPECT_TRUE(TakeError(loader.question[13]));

  EXPECT_EQ(Ask(14, 2), (QuestionTexts{"Two answers", "A", "B"}));
  // Set 14 has no question with three answers and set 13 could not be read, so the search gets to
  // set 12. No set has nine answers, which is an error rather than a shorter question.
  EXPECT_EQ(Ask(14, 3)[0], "Three answers");
  EXPECT_EQ(CountLogged(loader.question[14] + " has no question"), 1);
  EXPECT_THROW(Ask(14, 9), DataError);
}

TEST_F(QuestionLoaderTest, GivesNoPictureWhenItIsMissingOrTheSetIsEmpty) {
  Replace(loader.generalQuestion, R"(["Q\nA\nB\nundrawn"])");
  Replace(loader.logoQuestion, "[]");
  loader.ReloadQuestion();
  // A picture that is not there and a set without questions both give an empty picture instead of
  // an exception.
  EXPECT_FALSE(loader.GetImageQuestion(QuizCategory::General, 2).texture2D);
  EXPECT_FALSE(loader.GetImageQuestion(QuizCategory::Logo, 2).texture2D);
}

}  // namespace
