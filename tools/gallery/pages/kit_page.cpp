/*
 * Shows the shared look on one page: counter, balls, buttons in their tones, a panel of controls,
 * the picture set and a dialog. Build places the pieces at fixed positions and registers the
 * dialog's builder under a name, by which the Open button later shows it. Little state is kept
 * beyond the widgets, and the sound switch reads its state from its own nodes. The tour flips that
 * switch, types a name, and opens and closes the dialog.
 */
#include "engine/widgets/progress_bar.h"
#include "engine/widgets/text_input.h"
#include "gallery/gallery.h"
#include "ui/kit/effects.h"

namespace gallery {
namespace {

using namespace kit;

// Each name is completed to "icon_" or "glyph_" plus the name when the art is looked up. The order
// here is the order on the page: 12 icons fill the first row and 24 glyphs the next two.
constexpr std::array kIcons{"coin",  "cash", "gem",    "energy", "star",  "key",
                            "chest", "gift", "ticket", "trophy", "crown", "bolt"};
constexpr std::array kGlyphs{"gear",    "close",   "check", "plus",  "lock",    "play",    "video", "back",
                             "next",    "home",    "sound", "music", "vibrate", "speed",   "info",  "pencil",
                             "refresh", "shuffle", "clock", "user",  "mail",    "offline", "cart",  "shield"};

void BuildPrizeDialog(Node& root) {
  const Dialog dialog = MakeDialog(root, "A DIALOG", {880, 900});
  AddRays(dialog.panel, {0, 70}, 560);
  AddIcon(dialog.panel, "Prize", Art("icon_trophy"), {{0, 70}, Vec2(260)});
  AddBody(dialog.panel, "It scales in over a dimmed screen.", {{0, -170}, {760, 70}});
  AddButton(dialog.panel, "Fine", {"FINE"}, {{0, -310}, {520, 140}}).onClick.Connect(&dialog.popup, &Popup::Hide);
  AddCloseButton(dialog.panel).onClick.Connect(&dialog.popup, &Popup::Hide);
  AddConfetti(root);
}

void AddPictures(Node& body) {
  Node& well = AddWell(body, "Pictures", {{0, -610}, {1000, 350}});
  // Twelve columns centred on 5.5, with rows found by integer division. Index 13 is column 1 of
  // row 1, so x = -360 and y = 0. A 37th picture would land at y = -210, outside the well, which
  // is 350 high.
  const auto placeOf = [](int index, float size) {
    return Place{{(index % 12 - 5.5f) * 80, 105 - index / 12 * 105}, Vec2(size)};
  };
  // Runs on through both loops, so the glyphs continue where the icons stop.
  int index = 0;
  for (const char* icon : kIcons) AddIcon(well, icon, Art(Format("icon_{}", icon)), placeOf(index++, 72));
  for (const char* glyph : kGlyphs) AddIcon(well, glyph, Art(Format("glyph_{}", glyph)), placeOf(index++, 60), kIce);
}

void AddControls(Node& body) {
  Node& panel = AddPanel(body, "Controls", {{0, -165}, {1000, 480}});
  AlignLeft(AddHeading(panel, "Sound", {{-290, 155}, {320, 70}}));
  const Switch sound = AddSwitch(panel, "Sound", {350, 155});
  // The switch is captured by value, because the local ends with this function while the handler
  // stays connected.
  sound.button.onClick.Connect(panel, [sound] {
    // The order matters: this line reads the old state of "on", and the next one sets "on" to the
    // opposite of the new "off". From on, "off" is shown first and "on" hidden after, so exactly
    // one is active.
    sound.off.SetActive(sound.on.IsActiveSelf());
    sound.on.SetActive(!sound.off.IsActiveSelf());
  });
  AddTextInput(panel, "Name", "Your name", {{0, 20}, {900, 120}});
  AddProgressBar(panel, "Progress", {{0, -100}, {900, 48}}).SetValueInstantly(0.62f);
  AddQuiet(panel, "Long text wraps, then shrinks to fit.", {{0, -175}, {900, 50}});
}

void Build(Node& body) {
  AddCounter(body, "Money", Art("icon_coin"), {{-300, 740}, {400, 104}}).SetText("1.25M");
  AddRoundButton(body, "Settings", Art("glyph_gear"), {{445, 740}, Vec2(108)});
  for (int i = 0; i < 4; ++i) AddBall(body, {-10 + i * 105, 740}, 54, static_cast<BallColor>(i));

  Popups::Register("Prize", BuildPrizeDialog);
  AddButton(body, "Open", {"OPEN A DIALOG", Tone::Mint, "With a second line"}, {{0, 560}, {780, 156}})
      .onClick.Connect(body, [] { Popups::Show("Prize"); });
  AddButton(body, "Blue", {"DOUBLE", Tone::Blue, "", Art("glyph_video")}, {{-255, 375}, {480, 140}});
  AddButton(body, "Gold", {"VIP", Tone::Gold}, {{255, 375}, {480, 140}});
  AddButton(body, "Violet", {"SHUFFLE", Tone::Violet}, {{-255, 205}, {480, 140}});
  AddButton(body, "Dark", {"LATER", Tone::Dark}, {{255, 205}, {480, 140}});
  AddControls(body);
  AddPictures(body);
}

void Play(const Tour& tour) {
  tour.TapButton("Sound");
  // Passes only if the switch starts out as on.
  tour.ExpectText("OFF");
  tour.Tap(Scene::Find("Name"));
  tour.Type("Marta");
  tour.ExpectText("Marta");
  tour.TapButton("Open");
  tour.StepSeconds(2.5);
  tour.Shoot("dialog");
  tour.TapButton("Close");
}

const Entry kPage({"kit", "The shared look", Build, Play});

}  // namespace
}  // namespace gallery
