/*
 * Feeds small Base64 files to the two question readers and compares the entries they return,
 * including which malformed questions are dropped.
 */
#include "game/rounds/questions/question_file.h"

#include <gtest/gtest.h>

#include "engine/data/crypto.h"
#include "engine/prelude.h"

namespace {

using Entries = std::vector<QuestionEntry>;

TEST(QuestionFileTest, SplitsLinesInFileOrderAndKeepsOtherEscapesAsWritten) {
  const std::string file = Crypto::ToBase64(R"({
    "z": "Who said \"hi\"?\r\nRenée\nA\tB\nC\\\n",
    "m": "The last line is never an answer\nRight\nWrong",
    "a": "Q\nRight\nWrong\npicture\\"
  })");
  // The last line is the picture, so "m" has no wrong answer left and is dropped, while "z" ends
  // in a line break and has none.
  EXPECT_EQ(QuestionFile::ReadLineSet(file), (Entries{{"Who said \"hi\"?", "Renée", {R"(A\tB)", R"(C\\)"}, ""},
                                                      {"Q", "Right", {"Wrong"}, R"(picture\\)"}}));
}

TEST(QuestionFileTest, FindsTheRightExtendedAnswerByItsNumber) {
  const std::string file = Crypto::ToBase64(R"({"z": [
    [0, "As\nwritten", "a", "b", "c", "d", "", 3],
    [1, "Too short", "a", "b"],
    [2, "No such answer", "a", "b", "c", "d", "", 5]
  ], "a": []})");
  // Answers are numbered from 1, so 3 picks "c"; 5 is beyond the four answers and drops its
  // question.
  EXPECT_EQ(QuestionFile::ReadExtendedSet(file), (Entries{{R"(As\nwritten)", "c", {"a", "b", "d"}}}));
}

}  // namespace
