/*
 * Checks looking up translations and filling in their parameters. The fixture writes small JSON
 * files into an overlay folder and adds that folder to the engine's options; the tests then ask
 * Localization directly or through a label.
 */
#include "engine/screens/localization.h"

#include "engine/render/text.h"
#include "engine/storage/files.h"
#include "engine/widgets/localized_text.h"
#include "support/engine_test.h"

namespace {

class Translations : public EngineTest {
 protected:
  Translations() {
    const std::filesystem::path overlay = overlays.Path();
    options.assetOverlays.push_back(overlay);
    Files::WriteAtomically(overlay / "translations/English.json", R"({"TXT_HI": "Hi {name}, {0}"})");
    Files::WriteAtomically(overlay / "translations/English/extra.json", R"({"TXT_BYE": "Bye"})");
    Files::WriteAtomically(overlay / "translations/Hebrew.json", R"json({"TXT_HI": "אב ({name}) ג"})json");
  }

  /// Beside the data folder, which holds only what the game puts there.
  const TemporaryFolder overlays;
};

TEST_F(Translations, MergesFilesAndKeepsLanguagesApart) {
  EXPECT_EQ(Localization::Translate("TXT_BYE"), "Bye");
  EXPECT_EQ(Localization::Translate("TXT_NONE"), std::nullopt);
  EXPECT_EQ(Localization::Translate("TXT_BYE", true, "Hebrew"), std::nullopt);
  // A language with no file at all falls back to English, while Hebrew, which has one, does not
  // borrow the keys it lacks.
  EXPECT_EQ(Localization::Translate("TXT_BYE", true, "Untranslated"), "Bye");
}

TEST_F(Translations, ALabelFollowsItsParametersAndTheLanguage) {
  Text& text = Scene::Root().AddChild("Label").Add<Text>();
  text.node->Add<LocalizedText>("TXT_HI").SetParameter("name", "Ann 12");
  // A placeholder without a parameter stays in the text as written.
  EXPECT_EQ(text.GetText(), "Hi Ann 12, {0}");
  Localization::SetLanguage("Hebrew");
  // The label holds the text in display order: the Hebrew letters are reversed, while the Latin
  // name and its number keep their own order and the brackets still enclose them.
  EXPECT_EQ(text.GetText(), "ג (Ann 12) בא");
}

}  // namespace
