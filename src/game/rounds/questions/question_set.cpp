/*
 * Keeps the entries of one file whole and deals them through a shrinking list of indexes. Draw
 * refills that list only when nothing left in it fits, then tries once more.
 */
#include "game/rounds/questions/question_set.h"

#include <numeric>

#include "core/extensions/list_ext.h"
#include "engine/prelude.h"
#include "engine/storage/resources.h"

QuestionSet::QuestionSet(std::string path, Reader read) : file(std::move(path)) {
  try {
    entries = read(Resources::ReadText(file));
  } catch (const std::runtime_error& error) {
    Log::Error("Cannot load the questions in {}: {}", file, error.what());
  }
}

std::optional<QuestionEntry> QuestionSet::Draw(int answerCount) {
  const size_t wrongCount = std::max(answerCount - 1, 0);
  if (auto entry = DrawRemaining(wrongCount)) return entry;

  // The first draw also comes through here, as the list starts empty.
  remaining.resize(entries.size());
  std::iota(remaining.begin(), remaining.end(), 0);
  if (auto entry = DrawRemaining(wrongCount)) return entry;

  Log::Warning("{} has no question with {} answers", file, answerCount);
  return std::nullopt;
}

std::optional<QuestionEntry> QuestionSet::DrawRemaining(size_t wrongCount) {
  while (!remaining.empty()) {
    // A copy, so that the shuffle and the cut below leave the stored entry whole.
    QuestionEntry entry = entries[ListExt::PopRandom(remaining)];
    // Already popped, so an entry that is too short waits for the next refill.
    if (entry.wrongAnswers.size() < wrongCount) continue;

    ListExt::Shuffle(entry.wrongAnswers);
    entry.wrongAnswers.resize(wrongCount);
    return entry;
  }
  return std::nullopt;
}
