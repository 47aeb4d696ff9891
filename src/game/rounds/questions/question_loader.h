#pragma once

#include <string>
#include <vector>

#include "engine/prelude.h"
#include "engine/render/sprite.h"
#include "game/rounds/questions/question_set.h"
#include "game/shell/game_define.h"

/// The question, then the right answer, then the wrong ones.
using QuestionTexts = std::vector<std::string>;

struct ImageQuestion {
  QuestionTexts texts;
  Sprite texture2D;   ///< Empty when there is no picture to ask about; ask a plain question then.
  Sprite textureAns;  ///< A logo with its name, for the reveal. Empty in the other categories.
};

/// The source of the rounds mode's questions. None comes twice before its set runs out or is reloaded.
class QuestionLoader final : public Component {
 public:
  static constexpr int kDifficultyCount = 15;

  // Resource paths; the shipped files unless they are changed.
  std::vector<std::string> question = ShippedDifficultyFiles();
  std::string generalQuestion = "Questions/general.txt";
  std::string logoQuestion = "Questions/logo.txt";
  std::string flagQuestion = "Questions/flag.txt";
  std::string extendQuestion1 = "Questions/extended_1.txt";
  std::string extendQuestion2 = "Questions/extended_2.txt";

  void OnCreate() override { ReloadQuestion(); }

  /// Reads every file again, so that any question may come.
  void ReloadQuestion();

  /// A question of difficulty `index`, or of the nearest one that has any; throws when none has.
  /// In the harder modes about one in five comes from the extended sets instead.
  QuestionTexts GetARandomQuesion(int index, int answerChoiseCount, GameDefine::Mode mode);

  ImageQuestion GetImageQuestion(GameDefine::QuizCategory quizCategory, int answerChoiseCount);

 private:
  static std::vector<std::string> ShippedDifficultyFiles();

  QuestionEntry DrawPlain(int index, int answerCount);
  QuestionSet& ImageSet(GameDefine::QuizCategory category);

  std::vector<QuestionSet> questionJson;
  QuestionSet generalQuestionJson;
  QuestionSet logoQuestionJson;
  QuestionSet flagQuestionJson;
  QuestionSet extendQuestion1Json;
  QuestionSet extendQuestion2Json;
};
