// Feeds what reaches the game from outside to the code that reads it. The first byte picks the kind of input, unless
// QUENDEL_FUZZ_KIND names one; the rest is the input. Failures that the readers report (exceptions, nothing) are
// answers; crashes, sanitizer reports, hangs and broken round trips are faults.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "ads/networks/native_admob.h"
#include "ads/networks/native_app_lovin.h"
#include "app/content_assets.h"
#include "core/links.h"
#include "core/xxtea.h"
#include "engine/app/application.h"
#include "engine/data/crypto.h"
#include "engine/net/form.h"
#include "engine/net/url.h"
#include "engine/storage/save_store.h"
#include "engine/storage/temporary_folder.h"
#include "game/rounds/questions/question_file.h"
#include "game/shell/data/player_save_data.h"
#include "playerdata/remotedata/map_converters.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "sdk/cloud/document_values.h"
#include "tracking/attribution/link_parameters.h"
#include "tracking/cloud/consent_info_updator.h"
#include "tracking/offerwall/jwt_decoder.h"

namespace {

using namespace kivra;

/// Runs `read` and takes any exception as the reader's answer.
template <class Read>
void Try(Read read) {
  try {
    read();
  } catch (const std::exception&) {
  }
}

void Fail(std::string_view what) {
  fmt::print(stderr, "fuzz_inputs: {}\n", what);
  std::abort();
}

// Saves: the file as it lies on the disk, with and without a password, and its JSON read into the documents.
void Save(std::string_view input) {
  const std::filesystem::path file = SaveStore::PathOf("fuzzed");
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(input.data(), std::ssize(input));
  Try([] { SaveStore::Load("fuzzed", "password"); });
  Try([] { SaveStore::Load("fuzzed"); });
  const std::optional<Json> json = Json::TryParse(input);
  if (!json) return;
  Try([&] { Archive::Read(*json, *std::make_shared<UserData>(), {.source = "UserData"}); });
  Try([&] { Archive::Read(*json, *std::make_shared<UserCurrency>(), {.source = "UserCurrency"}); });
  Try([&] { Archive::Read(*json, *std::make_shared<PlayerSaveData>(), {.source = "PlayerSaveData"}); });
}

// Content: the question files, as they ship, and the JSON of every content asset, read as the start reads it. An
// asset that reads is installed, so that its look-up tables are built, then dropped: each input meets the shipped
// assets again.
void Content(std::string_view input) {
  Try([&] { QuestionFile::ReadLineSet(input); });
  Try([&] { QuestionFile::ReadExtendedSet(input); });
  const std::optional<Json> json = Json::TryParse(input);
  if (!json) return;
  const ArchiveOptions strict{.source = "content", .strict = true};
  app::ContentAssets::ForEach([&]<class T>(std::type_identity<T>) {
    Try([&] {
      auto asset = std::make_unique<T>();
      Archive::Read(*json, *asset, strict);
      T::Install(std::move(asset));
    });
    T::Install(nullptr);
  });
  app::ThirdPartySections::ForEach(
      [&]<class T>(std::type_identity<T>) { Try([&] { Archive::Read<T>(*json, strict); }); });
  app::SettingsComponents::ForEach([&]<class T>(std::type_identity<T>) {
    Try([&] {
      T component;
      Archive::Read(*json, component, strict);
    });
  });
  Try([&] { Archive::Read<std::vector<std::string>>(*json, strict); });
}

// Server replies: documents of the cloud, maps of its functions' replies.
void Reply(std::string_view input) {
  Try([&] { sdk::UnpackDocument(input); });
  const std::optional<Json> json = Json::TryParse(input);
  if (!json) return;
  Try([&] { remotedata::IntDoubleMapConverter::FromFirestore(*json); });
  Try([&] { Archive::Read<std::optional<JwtPayload>>(*json, {.source = "reply"}); });
  Try([&] {
    const Json document = sdk::UnpackDocument(sdk::PackDocument(*json));
    if (document != *json) Fail("a packed document did not come back as it was");
  });
}

// Launch links and the links inside offers.
void Link(std::string_view input) {
  Try([&] { LinkParameters::Parse(input).Find("af_sub1"); });
  Try([&] { UriExt::DecodeQueryParameters(input); });
  Try([&] { Url::Parse(input); });
  Try([&] { Form::Parse(input); });
}

void Token(std::string_view input) {
  Try([&] { JwtDecoder::DecodeToJwtPayload(input); });
}

// The consent plug-in's answer, and what the ad plug-ins send: the first line names the message.
void Consent(std::string_view input) {
  const ConsentInfoUpdator::ConsentResults results(input);
  for (int purpose = 0; purpose <= 12; ++purpose) results.CheckPurposeConsentsAt(purpose);
  results.CheckAppLovinConsent();
}

void AdMessage(std::string_view input) {
  const std::size_t end = input.find('\n');
  const std::string method(input.substr(0, end));
  const std::string argument(end == std::string_view::npos ? "" : input.substr(end + 1));
  Try([&] { ads::NativeAdmob::Ins()->OnNodeMessage(method, argument); });
  Try([&] { ads::NativeAppLovin::Ins()->OnNodeMessage(method, argument); });
  Try([&] { ConsentInfoUpdator::Ins()->OnNodeMessage(method, argument); });
}

// The first 16 bytes are the key.
void Xxtea(std::string_view input) {
  const std::string_view key = input.substr(0, std::min<std::size_t>(16, input.size()));
  const std::string_view bytes = input.substr(key.size());
  Xxtea::Decrypt(bytes, key);
  Xxtea::DecryptFromBase64(bytes, key);
  if (Xxtea::Decrypt(Xxtea::Encrypt(bytes, key), key).value_or("") != bytes)
    Fail("XXTEA did not decrypt what it encrypted");
  if (Xxtea::DecryptFromBase64(Xxtea::EncryptToBase64(bytes, key), key).value_or("") != bytes)
    Fail("XXTEA in Base64 did not decrypt what it encrypted");
}

struct Kind {
  std::string_view name;
  void (*read)(std::string_view);
};

constexpr Kind kKinds[] = {{"save", Save},   {"content", Content}, {"reply", Reply},  {"link", Link},
                           {"token", Token}, {"consent", Consent}, {"ad", AdMessage}, {"xxtea", Xxtea}};

const Kind* fixedKind = nullptr;

// The readers need an application for their singletons and folders; one lives as long as the process.
struct Host {
  TemporaryFolder folder;
  Application application{{.dataFolder = folder.Path(), .seed = 1, .stepped = true}};
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* name = std::getenv("QUENDEL_FUZZ_KIND")) {
    for (const Kind& kind : kKinds) {
      if (kind.name == name) fixedKind = &kind;
    }
    if (!fixedKind) Fail(Format("there is no input kind \"{0}\"", name));
  }
  Log::Redirect([](Log::Level, std::string_view) {});
  static Host host;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const Kind* kind = fixedKind;
  if (!kind) {
    if (input.empty()) return 0;
    kind = &kKinds[static_cast<std::uint8_t>(input[0]) % std::size(kKinds)];
    input.remove_prefix(1);
  }
  kind->read(input);
  return 0;
}
