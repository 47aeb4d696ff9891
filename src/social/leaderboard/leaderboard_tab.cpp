/*
 * Wires the buttons of a test page to the practice score and the leaderboard views. Showing one
 * list hides the other, and changing a period or time form hides both, so a list has to be chosen
 * again afterwards.
 */
#include "social/leaderboard/leaderboard_tab.h"

#include "engine/data/crypto.h"
#include "playerdata/user_data.h"

namespace Brevano {

void LeaderboardTab::OnFirstFrame() {
  centerLeaderboardButton->onClick.Connect(this, &LeaderboardTab::ShowCenterLeaderboard);
  topLeaderboardButton->onClick.Connect(this, &LeaderboardTab::ShowTopLeaderboard);
  submitButton->onClick.Connect(this, &LeaderboardTab::SubmitScore);
  addScoreButton->onClick.Connect(this, &LeaderboardTab::AddScore);
  periodTypeButton->onChanged.Connect(this, &LeaderboardTab::OnRadioChanged);
  timeTypeButton->onChanged.Connect(this, &LeaderboardTab::OnTimeTypeChanged);
  // The score outlives the page, so the label starts from the shared value and not from 10.
  if (scoreText) scoreText->SetText(std::to_string(score->value));
  HideLists();
}

void LeaderboardTab::AddScore() {
  // Two presses on a fresh run take the score from 10 to 30. Only this tab's label is refreshed.
  score->value += 10;
  if (scoreText) scoreText->SetText(std::to_string(score->value));
}

void LeaderboardTab::SubmitScore() { Leaderboard::SubmitScore(leaderboardId, score->value, false); }

void LeaderboardTab::ShowTopLeaderboard() {
  centerLeaderboard->node->SetActive(false);
  topLeaderboard->node->SetActive(true);
}

void LeaderboardTab::ShowCenterLeaderboard() {
  topLeaderboard->node->SetActive(false);
  centerLeaderboard->node->SetActive(true);
}

void LeaderboardTab::HideLists() {
  topLeaderboard->node->SetActive(false);
  centerLeaderboard->node->SetActive(false);
}

void LeaderboardTab::OnRadioChanged(int value) {
  HideLists();
  // The radio button's value is cast unchecked, so its options must follow the enum's numbers: 1
  // is `Monthly` and 2 is `Weekly`.
  const auto span = static_cast<LeaderboardTimespan>(value);
  topLeaderboard->SetTimeSpan(span);
  centerLeaderboard->SetTimeSpan(span);
  myLeaderboard->SetTimeSpan(span);
}

void LeaderboardTab::OnTimeTypeChanged(int value) {
  HideLists();
  // The same rule holds here: 0 must be the current period and 1 the last one.
  const auto form = static_cast<LeaderboardTimeForm>(value);
  topLeaderboard->SetTimeForm(form);
  myLeaderboard->SetTimeForm(form);
}

void LeaderboardTab::ChangeUserId() { UserData::SetUserId(Crypto::NewGuid()); }

}  // namespace Brevano
