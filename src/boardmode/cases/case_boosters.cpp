/*
 * Runs the boosters of the case choice, from their buttons and the confirmation to their effects.
 * Use spends a booster and then either sets a flag that the choice reads later, highlights cases,
 * or starts a shuffle. A shuffle closes the choice, whirls the cases to new slots, shows what they
 * hold, and hands over to OnShowCaseDone; a failed or interrupted one opens the choice again.
 */
#include "boardmode/cases/choose_case_popup.h"
#include "boardmode/cases/motion.h"
#include "boardmode/popups/confirmation_popup.h"
#include "core/config/global_config.h"
#include "core/extensions/list_ext.h"
#include "engine/input/input.h"
#include "game/shell/data/tracking_data.h"

namespace Brevano {
namespace {

constexpr float kButtonPopSeconds = 0.3f;
constexpr float kButtonStagger = 0.1f;
constexpr float kWhirlStagger = 0.05f;

/// Up to two turns around the parent's middle, either way, ending in it.
Tween SpiralIn(Ref<Node> node) {
  const Vec2 from = node->Position();
  const float radius = glm::length(from);
  const float startAngle = std::atan2(from.y, from.x);
  const float turns = Random::Range(1.25f, 2.f);
  // A draw of 1.5 turns sweeps 3 pi; halfway through, the node has made 0.75 of a turn and is at
  // half its starting radius.
  const float sweep = 2 * kPi * (Random::Value() > 0.5f ? turns : -turns);
  return Smooth(Tween::Value(node, 0, 1, 1.1f, [=](float progress) {
    const float angle = startAngle + sweep * progress;
    node->SetPosition(Vec2(std::cos(angle), std::sin(angle)) * radius * (1 - progress));
  }));
}

bool IsShuffleKey(const Keystroke& keystroke) {
  const auto* typed = std::get_if<std::string>(&keystroke);
  return typed && (*typed == "s" || *typed == "S");
}

}  // namespace

void ChooseCasePopup::ShowBoosterButtons(bool isShow, bool doAnim) {
  boosterButtonsSeq.Kill();
  boosterButtonsSeq = Tween::Sequence(this);
  for (int i = 0; i < kBoosterCount; ++i) {
    const Ref<Node> button = boosterButtons[i];
    const bool isOffered = setup.canUseBooster[i];
    if (!doAnim || !isOffered) {
      button->SetActive(isShow && isOffered).SetScale(1);
      continue;
    }
    // A button on its way in starts at 0 and grows; one on its way out stays active until its
    // shrink ends, when the callback turns it off.
    button->SetActive(true).SetScale(isShow ? 0 : 1);
    boosterButtonsSeq.Append(Tween::Scale(button, isShow ? 1 : 0, kButtonPopSeconds).Ease(Ease::OutBack))
        .AppendCallback([button, isShow] { button->SetActive(isShow); })
        .AppendInterval(kButtonStagger);
  }
}

void ChooseCasePopup::AskToUse(Booster booster) {
  if (!CanUse(booster)) return;
  const std::string question = Format("Are you sure you want to use the Booster {}?", BoosterName(booster));
  ConfirmationPopup::ShowTwoBtnNoQueue("Confirmation", question, "Yes", {this, [this, booster] { Use(booster); }}, "No",
                                       nullptr);
}

void ChooseCasePopup::Use(Booster booster) {
  // Checked again, since the choice may have changed while the question stood open.
  if (!CanUse(booster)) return;
  setup.canUseBooster[booster] = false;
  const std::string& name = usedBoosterThisRound.emplace_back(BoosterName(booster));
  TrackingData::Ins()->UserTrackingTorvaneUseBooster(name, setup.round);
  // With its flag cleared, the used booster's button is hidden by this call.
  ShowBoosterButtons(true, /*doAnim=*/false);

  if (booster == kX2Case) {
    isUsingBoosterChooseCase = true;
  } else if (booster == kHighestCases) {
    isUsingBoosterHighestCase = true;
    HighlightHighestCase();
  } else {
    ShuffleCases();
  }
}

void ChooseCasePopup::HighlightHighestCase(int count) {
  for (const int place : FullestCases(ContentsOf(valiCases), count)) valiCases[place]->AnimateChooseCase();
}

void ChooseCasePopup::ShuffleOnCheatKey() {
  if (std::ranges::any_of(Input::Keystrokes(), IsShuffleKey) && kivra::GlobalConfig::CheatEnabled()) ShuffleCases();
}

Routine ChooseCasePopup::ShuffleCases() {
  if (isShuffleAnimating || valiCases.empty()) co_return;
  CloseChoice();
  for (const Ref<UICase>& valiCase : valiCases) {
    valiCase->StopMoving();
    valiCase->HighlightCase(false);
  }

  CaseContents contents;
  try {
    // The new contents are drawn before any case starts to whirl, so a failure can simply open the
    // choice again.
    contents = GetShuffledValisData(*gameConfigSO, ContentsOf(valiCases), setup.pools);
  } catch (const std::exception& error) {
    Log::Error("ChooseCasePopup.ShuffleCases error: {}", error.what());
    OpenChoice(/*animateButtons=*/false);
    co_return;
  }

  isShuffleAnimating = true;
  // Only a whirl that runs to its end clears the flag in OnComplete. If it is still set after the
  // wait, the whirl was killed, and the cases may hang anywhere between the slots.
  co_await Whirl(contents).OnComplete(this, [this] { isShuffleAnimating = false; });
  const bool wasKilled = std::exchange(isShuffleAnimating, false);
  if (wasKilled) {
    PutCasesOnTheirSlots();
    OpenChoice(/*animateButtons=*/true);
    co_return;
  }
  co_await ShowShuffled(contents);
  co_await OnShowCaseDone();
}

/// Every case spirals into the middle, takes new contents there and comes out on a slot drawn at random.
Tween ChooseCasePopup::Whirl(const CaseContents& contents) {
  // Only the indices of this shuffled copy are used: the case at i heads for slots[i].Index, so
  // the cases trade places among themselves.
  CaseContents slots = ContentsOf(valiCases);
  ListExt::Shuffle(slots);

  const Tween whirl = Tween::Sequence(this);
  for (int i = 0; i < std::ssize(valiCases); ++i) {
    const Ref<UICase> valiCase = valiCases[i];
    valiCase->Index = slots[i].Index;
    valiCase->node->SetAsLastSibling();
    // Each case takes 1.1 + 0.2 + 0.8 = 2.1 seconds and starts 0.05 after the one before; ten
    // cases are done after 2.55.
    whirl.Insert(
        i * kWhirlStagger,
        Tween::Sequence(this)
            .Append(SpiralIn(valiCase->node))
            .AppendInterval(0.2f)
            .AppendCallback([this, valiCase, content = contents[i]] { Refill(*valiCase, content); })
            .Append(Tween::LocalMove(valiCase->node, GetCasePosition(valiCase->Index), 0.8f).Ease(Ease::OutCubic)));
  }
  return whirl;
}

void ChooseCasePopup::Refill(UICase& valiCase, const CaseContent& content) const {
  valiCase.Setup(valiCase.Index, content.ballCount, content.isGreen, /*isSetupSize=*/true, GetCaseSize());
}

Routine ChooseCasePopup::ShowShuffled(CaseContents contents) {
  SortCasesForReading();
  // The contents are dealt again by place in the sorted list, whichever case took them in the
  // whirl.
  for (std::size_t i = 0; i < valiCases.size(); ++i) Refill(*valiCases[i], contents[i]);
  co_await Interval(1);
  co_await OpenOneByOne(0.5f);
  co_await Interval(1);
  CloseCases();
  co_await Interval(1);
}

}  // namespace Brevano
