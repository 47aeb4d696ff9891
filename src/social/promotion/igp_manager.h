#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "engine/render/video.h"
#include "social/promotion/igp_records.h"

/// The game's own promotion of the maker's other games: a video of one of them in a panel, chosen by the player's
/// country, and the pictures of the big banner with their store pages.
class IGPManager final : public kivra::SingletonMono<IGPManager> {
 public:
  /// This game's application id, which names its campaigns on the server.
  std::string gamePackage = "com.kivras.zubo";
  Ref<Node> pnlCrossPromote;
  Ref<VideoPlayer> videoPlayer;
  Ref<Text> txtGamePromotion;
  Ref<Text> txtGameName;
  /// Shows a game after the first campaigns have been read.
  bool showOnInit = true;

  IGPConfigArray igpConfigCampaign;
  std::optional<IGPConfig> currentIGPConfig;
  /// Details read, by the promoted game's package id.
  std::map<std::string, IGP> igpMap;
  /// The game whose video was shown last.
  std::optional<IGP> currentIGP;
  std::optional<GeoData> geoData;
  bool firstInit = true;
  /// As the location service names it, or "Global".
  std::string country;
  /// "ios" or "android".
  std::string platform;
  /// Package ids of the chosen campaign that may still be shown.
  std::vector<std::string> avaiableIGP;

  /// Pictures of promoted games, each with its store pages at the same place in the two lists.
  std::vector<Sprite> igpBanner;
  std::vector<std::string> igplinkAndroid;
  std::vector<std::string> igplinkIOS;

  /// The promotion server, ending with "/".
  std::string end_point;
  /// A service that answers a GET with the caller's location.
  std::string ip_api;

  /// The settings above that come from content.
  void Fields(Archive& a);
  void AfterRead();

  void OnCreate() override;

  /// Finds the country, then the campaign; the first campaign read shows a game.
  void StartIGPPromote();
  /// Plays a random game of the campaign; nothing when none is left.
  void ShowARandomIGP();
  /// The store page of the game on show.
  void GoToStore();
  void Hide();

  /// None when there are no banners.
  Sprite GetARandomBanner() const;
  /// Opens the store page of the banner's game; nothing for a banner that is not ours.
  void OnClickIGPBanner(const Sprite& sprite);

 private:
  Routine ReadLocation();
  Routine ReadCampaigns();
  Routine ReadDetails(std::string package);
  /// A newer show replaces one that still waits for its video, so that each shown video is reported once.
  void StartShowing(std::string package);
  Routine ShowVideo(std::string package);
  Routine Track(std::string package);

  void ChooseCampaign();
  /// The store page for this platform; empty when the game has none.
  std::string LinkFor(const IGP& game) const;
  std::string Address(std::string_view pathFormat, std::string_view id) const;

  Routine showing;
};
