/*
 * Chooses a promoted game by the player's country, plays its video and opens store pages.
 * `StartIGPPromote` reads the location, then the campaigns; the chosen campaign fills
 * `avaiableIGP`, from which a random package goes through `ReadDetails` to `ShowVideo` and
 * `Track`. The steps hand their results on through members, so `platform` and `country` must be
 * set before the later ones run. An unknown location falls back to "Global", while a failed read
 * of campaigns or details is logged and ends the chain. The banners need just the content settings
 * and `platform`.
 */
#include "social/promotion/igp_manager.h"

#include "core/extensions/array_ext.h"
#include "engine/net/http.h"
#include "engine/platform/platform.h"
#include "engine/text/strings.h"
#include "social/promotion/promotion_links.h"

namespace {

using namespace kivra;

constexpr std::string_view kCampaignPath = "api//get-igp-gameGroup/{0}";
constexpr std::string_view kDetailPath = "api//get-igp-details/{0}";
constexpr std::string_view kTrackingPath = "api//tracking-igp";
constexpr std::string_view kRelativeVideo = "./";
constexpr const char* kGlobal = "Global";
constexpr const char* kAndroid = "android";
constexpr const char* kIOS = "ios";

/// Escapes everything that could change the path, but the ":" of some package ids.
std::string EscapeId(std::string_view id) { return Strings::PercentEncode(id, ":"); }

/// The reply read as `T`, or an error for a reply that is not one.
template <class T>
T ReadExactly(const Json& json, std::string_view source) {
  return Archive::Read<T>(json, {.source = std::string(source)});
}

// The transport's own error text comes first; without one, a status of 404 gives "HTTP 404".
std::string ErrorText(const HttpResponse& response) {
  return response.error.empty() ? fmt::format("HTTP {}", response.status) : response.error;
}

}  // namespace

void IGPManager::Fields(Archive& a) {
  a("gamePackage", gamePackage)("showOnInit", showOnInit)("end_point", end_point)("ip_api", ip_api);
  a("igpBanner", igpBanner)("igplinkAndroid", igplinkAndroid)("igplinkIOS", igplinkIOS);
}

// A banner and its links are matched by index alone, so lists of different lengths are refused:
// three banners with two Android links throw. An empty `end_point` is accepted here.
void IGPManager::AfterRead() {
  if (igplinkAndroid.size() != igpBanner.size() || igplinkIOS.size() != igpBanner.size()) {
    throw DataError(
        Format("igplinkAndroid and igplinkIOS need one link for each of the {0} banners", igpBanner.size()));
  }
  if (!end_point.empty() && !end_point.ends_with('/')) throw DataError("end_point must end with \"/\"");
}

void IGPManager::OnCreate() {
  videoPlayer->node->SetActive(false);
  pnlCrossPromote->SetActive(false);
  // Every platform other than iOS takes the Android links.
  platform = Platform::Kind() == PlatformKind::IOS ? kIOS : kAndroid;
}

void IGPManager::StartIGPPromote() { ReadLocation(); }

Routine IGPManager::ReadLocation() {
  const HttpResponse response = co_await Http::Get(ip_api);
  try {
    if (!response.Succeeded()) throw std::runtime_error(ErrorText(response));
    geoData = ReadExactly<GeoData>(Json::Parse(response.body), "The location");
    country = geoData->country;
  } catch (const std::exception& error) {
    Log::Error("The location is unknown: {}", error.what());
    country = kGlobal;
  }
  // Reached after a failure too, so a player whose country is unknown still gets a campaign.
  co_await ReadCampaigns();
}

Routine IGPManager::ReadCampaigns() {
  Log::Info("Country : {} Platform: {}", country, platform);
  const HttpResponse response = co_await Http::Get(Address(kCampaignPath, gamePackage));
  try {
    if (!response.Succeeded()) throw std::runtime_error(ErrorText(response));
    Log::Info("{}", response.body);
    // The same as reading {"igConfigs": reply}, without letting the reply's text reach outside the array.
    const Json campaigns = Json::Parse(response.body);
    if (!campaigns.IsArray()) throw DataError("The campaigns are not a list");
    igpConfigCampaign = ReadExactly<IGPConfigArray>(Json::Map{{"igConfigs", campaigns}}, "The campaigns");
  } catch (const std::exception& error) {
    Log::Error("The campaigns cannot be read: {}", error.what());
    co_return;
  }
  ChooseCampaign();
  // `firstInit` is cleared only once there is a campaign to show. An empty first reply therefore
  // leaves the automatic show to a later read, and after that show further reads neither add
  // packages nor start a video.
  if (firstInit && showOnInit && currentIGPConfig) {
    firstInit = false;
    avaiableIGP.insert(avaiableIGP.end(), currentIGPConfig->igp.begin(), currentIGPConfig->igp.end());
    ShowARandomIGP();
  }
}

// The first campaign is the fallback. With campaigns for "Global" and "France" in that order, a
// player in "France" gets the second and one in "Spain" the first. A single campaign is taken
// whatever its location, and an empty list keeps the earlier choice.
void IGPManager::ChooseCampaign() {
  const std::vector<IGPConfig>& campaigns = igpConfigCampaign.igConfigs;
  if (campaigns.empty()) return;
  const auto local = std::ranges::find(campaigns, country, &IGPConfig::location);
  currentIGPConfig = campaigns.size() > 1 && local != campaigns.end() ? *local : campaigns.front();
}

void IGPManager::ShowARandomIGP() {
  if (avaiableIGP.empty()) return;
  // `OnCreate` and `Hide` switch the player's node off, so it is switched on before a video is
  // prepared. The panel stays hidden until `ShowVideo` has one ready.
  videoPlayer->node->SetActive(true);
  pnlCrossPromote->SetActive(false);
  ReadDetails(avaiableIGP[Random::Range(0, static_cast<int>(avaiableIGP.size()))]);
}

// The package is taken by value because the routine goes on after its caller has returned, and
// because the erase below changes the list that the name came from.
Routine IGPManager::ReadDetails(std::string package) {
  if (igpMap.contains(package)) {
    StartShowing(package);
    co_return;
  }
  const HttpResponse response = co_await Http::Get(Address(kDetailPath, package));
  IGP details;
  try {
    if (!response.Succeeded()) throw std::runtime_error(ErrorText(response));
    details = ReadExactly<IGP>(Json::Parse(response.body), "The game's details");
  } catch (const std::exception& error) {
    Log::Error("The details of {} cannot be read: {}", EscapeId(package), error.what());
    co_return;
  }
  // A game without a page for this platform is dropped and another one drawn. Each round removes
  // at least one entry, so the draw ends: with two such games there are two requests, and then the
  // list is empty.
  if (LinkFor(details).empty()) {
    std::erase(avaiableIGP, package);
    ShowARandomIGP();
    co_return;
  }
  // A second reply for one package replaces the first.
  igpMap.insert_or_assign(details.package, std::move(details));
  StartShowing(package);
}

void IGPManager::StartShowing(std::string package) {
  // An earlier show may still be waiting in its loop for the same `videoPlayer`. Left running, it
  // would take the newer video for its own, then play and report it as well.
  showing.Stop();
  showing = ShowVideo(std::move(package));
}

Routine IGPManager::ShowVideo(std::string package) {
  pnlCrossPromote->SetActive(false);
  const auto found = igpMap.find(package);
  // Ends with the panel hidden when no details are filed under this name or they list no video.
  if (found == igpMap.end() || found->second.video.empty()) co_return;
  // A copy, which `GoToStore` reads later and which `videos` below refers to, so changes to
  // `igpMap` during the wait do not touch it.
  currentIGP = found->second;
  txtGamePromotion->SetText(currentIGP->gamePromotion);
  txtGameName->SetText(currentIGP->gameName);

  const std::vector<std::string>& videos = currentIGP->video;
  // "./clips/a.mp4" becomes `end_point` followed by "clips/a.mp4", which works because `AfterRead`
  // insists on the closing "/".
  const std::string address =
      Strings::Replace(videos[Random::Range(0, static_cast<int>(videos.size()))], kRelativeVideo, end_point);
  if (!PromotionLinks::IsWebAddress(address)) {
    Log::Warning("The video of {} is not on the web, so it is not played", EscapeId(package));
    co_return;
  }
  videoPlayer->url = address;
  videoPlayer->Prepare();
  while (!videoPlayer->IsPrepared()) co_await NextFrame();

  Log::Info("Video should play");
  videoPlayer->Play();
  pnlCrossPromote->SetActive(true);
  Log::Info("{}", address);
  // Not awaited, and reached only after playback was started, so videos that were refused or
  // replaced while waiting are not reported.
  Track(package);
}

Routine IGPManager::Track(std::string package) {
  Form form;
  form.Add("package", package);
  form.Add("platform", platform);
  form.Add("country", country);
  const HttpResponse response =
      co_await Http::Send(HttpRequest::PostForm(end_point + std::string(kTrackingPath), form));
  if (!response.Succeeded()) Log::Error("The view of {} was not reported: {}", EscapeId(package), ErrorText(response));
}

void IGPManager::GoToStore() {
  if (!currentIGP) return;
  const std::string link = LinkFor(*currentIGP);
  if (!link.empty()) PromotionLinks::OpenStorePage(link);
}

void IGPManager::Hide() {
  pnlCrossPromote->SetActive(false);
  videoPlayer->node->SetActive(false);
}

Sprite IGPManager::GetARandomBanner() const { return ArrayExt::Random(igpBanner, Sprite()); }

void IGPManager::OnClickIGPBanner(const Sprite& sprite) {
  const int index = ArrayExt::IndexOf(igpBanner, sprite);
  // A null sprite is refused even if the list holds an empty entry that it would match.
  if (index < 0 || !sprite) return;
  const std::vector<std::string>& links = platform == kAndroid ? igplinkAndroid : igplinkIOS;
  // The choice above gives the iOS list for any other value, so a `platform` not yet set by
  // `OnCreate` has to be stopped here.
  if (platform != kAndroid && platform != kIOS) return;
  if (index < static_cast<int>(links.size())) PromotionLinks::OpenStorePage(links[index]);
}

// Callers take an empty link to mean that there is no page: `ReadDetails` drops the game and
// `GoToStore` does nothing.
std::string IGPManager::LinkFor(const IGP& game) const {
  if (platform == kAndroid) return game.androidLink;
  if (platform == kIOS) return game.iosLink;
  return {};
}

// The id is escaped before it is put in, so "a/b" becomes "a%2Fb" and stays a single part of the
// path.
std::string IGPManager::Address(std::string_view pathFormat, std::string_view id) const {
  return end_point + Format(pathFormat, EscapeId(id));
}
