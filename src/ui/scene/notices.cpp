#include "ui/scene/notices.h"

#include "core/extensions/string_ext.h"
#include "definitions/catalogues/chest_asset.h"
#include "definitions/game/currency_definition.h"
#include "definitions/items/item_asset.h"
#include "engine/input/input.h"
#include "engine/input/pointer_router.h"
#include "engine/render/camera.h"
#include "engine/widgets/layout_groups.h"
#include "ui/base_toast.h"
#include "ui/base_tooltip.h"
#include "ui/kit/kit.h"
#include "ui/rewards/tooltip.h"

namespace kit {
namespace {

using kivra::ParamAt;
using kivra::Params;

constexpr const char* kToast = "MessageToast";
constexpr const char* kTooltip = "TextTooltip";

constexpr Vec2 kToastSize{900, 120};
constexpr int kMostToastLines = 5;
constexpr float kToastFade = 0.2f;
/// A line stays long enough to be read at an easy pace, and a short one a moment longer than it takes.
constexpr float kShortestHold = 2.5f;
constexpr float kHoldPerCharacter = 0.06f;
/// From the banner at the foot of the screen, and from its head, where the bars of the game's counters sit.
constexpr float kFootGap = 60;
constexpr float kHeadGap = 200;
/// Kept between a toast and the point tapped or the dialog in front.
constexpr float kClearance = 24;

constexpr float kBubbleWidth = 560;
constexpr float kBubbleMargin = 32;
constexpr float kBubbleGap = 10;

float HoldFor(std::string_view text) {
  const auto characters = std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; });
  return std::max(kShortestHold, 1 + kHoldPerCharacter * static_cast<float>(characters));
}

Rect Grown(const Rect& rect, float by) { return {rect.min - Vec2(by), rect.size + Vec2(2 * by)}; }

class MessageToast final : public kivra::BaseToast {
 public:
  /// Of the next line.
  inline static AppLocal<std::string> message;

 private:
  void OnShow() override {
    KeepClear();
    BaseToast::OnShow();
  }

  void OnContentAdded(UIToastContent& content) override { content.node->GetInChildren<Text>()->SetText(*message); }

  /// The lines keep to the foot of the screen, above the banner, unless they would cover there the point last tapped,
  /// the panel around it, the dialog in front or an advertisement's card. Then they stand on the first of these that
  /// leaves them clear in the lower half, or else keep to the head; when they would cover something there too, they
  /// keep to the edge away from the point.
  void KeepClear() {
    const Rect screen = node->LocalRect();
    const Affine fromWorld = node->ToWorld().Inverse();
    const Vec2 tappedOnScreen = Input::PointerPosition();
    const Vec2 tapped = fromWorld.Point(Camera::Main().ScreenToWorld(tappedOnScreen));
    std::vector<Rect> keepClearOf{Rect::Around(tapped, Vec2(kSmallestTouchTarget + 2 * kClearance))};
    const auto keepClear = [&](const Node& shown) {
      keepClearOf.push_back(Grown(fromWorld.Bounds(shown.WorldBounds()), kClearance));
    };
    // The largest of the nodes round the point that does not fill the screen: the panel of the control tapped.
    const Node* panel = nullptr;
    for (const Node* each = FrontGraphicAt(tappedOnScreen).Get(); each; each = each->Parent()) {
      const Rect bounds = fromWorld.Bounds(each->WorldBounds());
      if (glm::all(glm::greaterThan(bounds.size, screen.size - 1.f))) break;
      panel = each;
    }
    if (panel) keepClear(*panel);
    const std::vector<Ref<Popup>> visible = Popups::Visible();
    const auto front = std::ranges::find_if(visible.rbegin(), visible.rend(),
                                            [this](const Ref<Popup>& popup) { return popup->node != node; });
    if (front != visible.rend() && (*front)->content) keepClear(*(*front)->content);
    for (const Ref<kivra::KeptClearOfToasts>& each : Scene::FindComponents<kivra::KeptClearOfToasts>()) {
      keepClear(*each->node);
    }
    const auto clear = [&](float bottom) {
      const Rect line{{-kToastSize.x / 2, bottom}, kToastSize};
      return std::ranges::none_of(keepClearOf, [&](const Rect& each) { return line.Overlaps(each); });
    };

    const float footBottom = screen.min.y + kBannerHeight + kFootGap;
    std::vector<float> bottoms{footBottom};
    for (const Rect& each : keepClearOf) {
      if (each.Max().y > footBottom && each.Max().y + kToastSize.y <= screen.Centre().y)
        bottoms.push_back(each.Max().y);
    }
    std::ranges::sort(bottoms);
    const auto lowest = std::ranges::find_if(bottoms, clear);
    if (lowest != bottoms.end()) return PlaceAtFoot(*lowest - screen.min.y);

    const float headBottom = screen.Max().y - kHeadGap - kToastSize.y;
    if (clear(headBottom) || tapped.y < screen.Centre().y) return PlaceAtHead();
    PlaceAtFoot(kBannerHeight + kFootGap);
  }

  void PlaceAtFoot(float height) {
    Container().SetAnchor(Anchor::kBottom).SetPivot(Anchor::kBottom).SetPosition({0, height});
  }
  void PlaceAtHead() { Container().SetAnchor(Anchor::kTop).SetPivot(Anchor::kTop).SetPosition({0, -kHeadGap}); }
};

void BuildToastLine(Node& line) {
  line.SetSize(kToastSize).Add<Image>(Art("pill")).sliceScale = kToastSize.y / 104;
  const Ref<Text> text = AddBody(line, "", {{}, kToastSize - Vec2(90, 24)}, 40);
  text->color = kIce;
  line.Add<UIToastContent>().completeAnimation = line.Add<TweenPlayer>().Add("Pass", [&line, text] {
    line.alpha = 0;
    line.SetScale(0.85f);
    return Tween::Sequence(line)
        .Append(Tween::Fade(line, 1, kToastFade))
        .Join(Tween::Scale(line, 1, kToastFade).Ease(Ease::OutBack))
        .AppendInterval(HoldFor(text->GetText()))
        .Append(Tween::Fade(line, 0, kToastFade))
        .Unscaled();
  });
}

void BuildToast(Node& root) {
  root.takesInput = false;
  // Over everything, as the phone's own toasts are: the loading cover, and the vendors' advertisements and sheets too.
  root.sorting = {SortingLayer::System, std::numeric_limits<int>::max()};
  Node& lines = AddNode(root, "Lines", {{}, {kToastSize.x, 0}});
  lines.Add<ColumnLayout>(12);
  lines.Add<SizeFitter>().vertical = SizeFitter::Fit::PreferredSize;

  auto& popup = root.Add<Popup>();
  popup.content = lines;
  popup.transition = Transition::None;
  auto& toast = root.Add<MessageToast>();
  toast.maxContent = kMostToastLines;
  toast.toastContent = Template("Line", BuildToastLine).Instantiate(lines).Get<UIToastContent>();
}

/// Takes a title and a description.
class TextTooltip final : public kivra::BaseTooltip {
 public:
  Ref<Text> title;
  Ref<Text> description;

  void SetParams(const Params& params) override {
    title->SetText(StringExt::ToLocalized(ParamAt<std::string>(params, 0)));
    description->SetText(StringExt::ToLocalized(ParamAt<std::string>(params, 1)));
    description->node->SetActive(!description->GetText().empty());
    offset = {0, Container().Parent()->ToWorld().Inverse().Bounds(Target()->WorldBounds()).size.y / 2 + kBubbleGap};
  }
};

void BuildTooltip(Node& root) {
  auto& popup = root.Add<Popup>();
  popup.backdrop = root.AddChild("Backdrop").Stretch();
  popup.hideOnBackdropTap = true;
  popup.showSeconds = 0.2f;

  Node& bubble = *AddImage(root, "Bubble", Art("panel_gold"), {{}, {kBubbleWidth, 0}}).node;
  bubble.Get<Image>()->sliceScale = 0.6f;
  auto& column = bubble.Add<ColumnLayout>(20);
  column.padding = Padding::All(kBubbleMargin);
  column.controlHeight = true;
  bubble.Add<SizeFitter>().vertical = SizeFitter::Fit::PreferredSize;
  popup.content = bubble;

  const Place line{{}, {kBubbleWidth - 2 * kBubbleMargin, 0}};
  auto& tooltip = root.Add<TextTooltip>();
  tooltip.title = AddHeading(bubble, "", line, 46);
  tooltip.title->color = kGoldLight;
  tooltip.description = AddBody(bubble, "", line, 34);
}

template <class Record>
std::string TitleOf(const Record& record) {
  return record.displayName.empty() ? record.name : record.displayName;
}

std::string ContentsOf(const kivra::ChestDetail& chest) {
  const kivra::ChestContent& content = kivra::ChestAsset::Require().GetActualChestContent(chest);
  std::string lines;
  const auto list = [&](const BaseReward& reward) {
    if (!lines.empty()) lines += '\n';
    lines += Format("{} x{}", StringExt::ToLocalized(reward.DisplayName()), reward.AmountString());
  };
  for (const auto& currency : content.currencies) list(*currency);
  for (const auto& item : content.items) list(*item);
  return lines;
}

class RewardTooltips final : public Object {
 public:
  RewardTooltips() {
    using namespace kivra;
    Tooltip::requestCurrencyTooltip->Connect(this, [](Node& target, const CurrencyDefinition& currency) {
      ShowTooltip(target, currency.name, currency.description);
    });
    Tooltip::requestItemTooltip->Connect(this, [](Node& target, const ItemDetail& item) {
      const auto kind = item.Definition();
      ShowTooltip(target, TitleOf(item), kind ? kind->name : "");
    });
    Tooltip::requestRandomItemTooltip->Connect(this, [](Node& target, const RandomDetail& table) {
      ShowTooltip(target, TitleOf(table), "TXT_RANDOM_ITEM_HINT");
    });
    Tooltip::requestChestTooltip->Connect(
        this, [](Node& target, const ChestDetail& chest) { ShowTooltip(target, TitleOf(chest), ContentsOf(chest)); });
  }
};

}  // namespace

void ShowToast(std::string message) {
  if (!Popups::IsRegistered(kToast)) Popups::Register(kToast, BuildToast);
  if (const Ref<kivra::BaseToast> leaving = kivra::BaseToast::Ins(); leaving && leaving->Hiding()) {
    // The toast on its way out would take it as one more item and never show it: it waits for the next toast.
    leaving->onHide.Connect(*leaving, [message = std::move(message)] { ShowToast(message); });
    return;
  }
  *MessageToast::message = StringExt::ToLocalized(message);
  kivra::BaseToast::Show(kToast);
}

void ShowTooltip(Node& target, std::string title, std::string description) {
  if (!Popups::IsRegistered(kTooltip)) Popups::Register(kTooltip, BuildTooltip);
  kivra::BaseTooltip::ShowWithParams(kTooltip, target, {std::move(title), std::move(description)});
}

void AnswerRewardTooltips() { Service<RewardTooltips>(); }

}  // namespace kit
