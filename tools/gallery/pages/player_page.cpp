/*
 * Shows the shared player data through live widgets: currency counters, count-downs, a locked
 * feature and profile rows. Build first puts an id, a name and a badge observer in place, then
 * lays out the sections and the action buttons. Those buttons change only the data, never a
 * widget, so what moves on the page shows the widgets following the data. Play taps the same
 * buttons and checks the texts that result.
 */
#include "gallery/gallery.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "ui/scene/notices.h"
#include "ui/scene/widget_templates.h"
#include "ui/widgets/app_info.h"
#include "ui/widgets/player_info.h"

namespace gallery {
namespace {

using namespace kit;
using namespace kivra;

// Of the sample content
constexpr int kCoin = 103;
constexpr int kTicket = 104;
constexpr int kEnergy = 105;
constexpr int kTournament = 205;
constexpr int kTournamentCondition = 2102;
constexpr int kHome = 71;
constexpr int kNameAttribute = 2131694356;

/// Stands in for a store's or a feature's condition.
class TicketObserver final : public UINotify::Observer {
 public:
  using Observer::Observer;

  BaseUserData& Document() const override { return *UserCurrency::Ins(); }
  Scopes WatchedScopes() const override { return {"Ticket"}; }
  // Any positive balance counts as pending, so ToggleTickets switches the badge by moving the
  // balance between 3 and 0.
  bool IsPending() const override { return UserCurrency::Get(kTicket)->Value() > 0; }
};

void AddWallet(Node& section) {
  AddCurrencyCounter(section, kCoin, {{-290, 30}, {340, 104}});
  // The badge type has to be the one TicketObserver is registered for in Build, as the type is
  // what links the two.
  AddBadge(*AddCurrencyCounter(section, kTicket, {{35, 30}, {270, 104}}).node, NotifyType::Quest);
  AddCurrencyCounter(section, kEnergy, {{325, 30}, {270, 104}});
}

void AddClocks(Node& section) {
  UICountDownTime& soon = AddCountDown(section, "Soon", {{-340, 0}, {240, 72}});
  soon.StartWithDuration(45);
  soon.OnEndCountdown.Connect(soon, [] { ShowToast("Time is up!"); });
  // 5025 seconds are 1 hour, 23 minutes and 45 seconds; the 183845 below are 2 days, 3 hours, 4
  // minutes and 5 seconds, which gives the second widget a days part to show.
  AddCountDown(section, "Later", {{-55, 0}, {290, 72}}).StartWithDuration(5025);
  AddCountDownV2(section, "Days", {{285, 0}, {350, 72}}).StartWithDuration(183845);
}

void AddFeature(Node& section) {
  Button& enter =
      AddButton(section, "Enter", {"TOURNAMENT", Tone::Violet, "", Art("icon_trophy")}, {{-210, 0}, {500, 140}});
  enter.onClick.Connect(section, [] { ShowToast("The tournament is open."); });
  Node& lock = AddNode(section, "Lock", {{270, 0}, {400, 120}});
  AddIcon(lock, "Icon", Art("glyph_lock"), {{40, 0}, Vec2(68), Anchor::kLeft}, kQuiet);
  auto& condition = lock.Add<UIUnlockInfo>();
  condition.target = AlignLeft(AddBody(lock, "", {{45, 0}, {300, 110}}, 36));
  condition.prefix = "Opens at ";
  condition.SetUnlockId(kTournamentCondition);

  auto& info = section.Add<UIFeatureInfo>();
  info.featureId = kTournament;
  info.uiNode = enter.node;
  info.hideOnLocked = false;
  info.lockNode = lock;
  info.buttons = {enter};
}

void AddProfile(Node& section) {
  // Puts the label and an empty value text on one line and returns the value, so that the
  // component of that row can fill it. The label spans -450 to -50 and the value -50 to 450, so
  // the two meet without overlapping.
  const auto row = [&](const char* label, float y) -> Text& {
    AlignLeft(AddQuiet(section, label, {{-250, y}, {400, 60}}, 38));
    return AlignRight(AddHeading(section, "", {{200, y}, {500, 60}}, 46));
  };
  auto& name = section.Add<UIUserAttribute>();
  name.attribute = kNameAttribute;
  name.target = row("Name", 170);
  section.Add<UIProfileID>().profileId = row("Player id", 90);
  section.Add<UIVersionText>().versionTxt = row("Version", 10);
  AddButton(section, "Link", {"OPEN A LINK", Tone::Blue}, {{0, -130}, {520, 130}}).node->Add<UIOpenLinkButton>().link =
      {"https://example.com"};
}

void ToggleTickets() {
  Currency& tickets = *UserCurrency::Get(kTicket);
  // Adds the negated balance to empty it: 7 tickets get -7 and end at 0, and the next tap adds 3.
  tickets.AddValue(tickets.Value() > 0 ? -tickets.Value() : 3);
}

void Build(Node& body) {
  // The id and the name exist before AddProfile creates the rows that show them.
  UserData::CreateOfflineUserIdIfNotExists();
  UserData::SetUserName("Marta");
  UINotify::Register<TicketObserver>(NotifyType::Quest);
  body.Build("Sections", [](Node& root) {
    root.Stretch().Add<UILocation>().location = kHome;
    AddWallet(AddSection(root, "Currencies, and a badge while there are tickets", 0, 300));
    AddClocks(AddSection(root, "Count-downs", 330, 230));
    AddFeature(AddSection(root, "A locked feature", 590, 280));
    AddProfile(AddSection(root, "Profile", 900, 550));
  });
  AddActions(body, {{"COINS", [] { UserCurrency::Get(kCoin)->AddValue(1250); }},
                    {"TICKETS", ToggleTickets},
                    {"UNLOCK", [] { UserData::Ins()->FindFeature(kTournament)->Unlock(); }},
                    {"RENAME", [] { UserData::SetUserName(UserData::UserName() == "Marta" ? "Ivo" : "Marta"); }}});
}

void Play(const Tour& tour) {
  // UNLOCK comes before Enter, so the feature is open when its button is tapped and the toast can
  // supply the "is open" checked below. RENAME turns "Marta" into "Ivo".
  for (const char* button : {"COINS", "TICKETS", "UNLOCK", "RENAME", "Enter"}) tour.TapButton(button);
  for (const char* text : {"750", "Ivo", "is open", "00:40"}) tour.ExpectText(text);
  tour.Shoot("changed");
}

const Entry kPage({"player", "The player's data", Build, Play});

}  // namespace
}  // namespace gallery
