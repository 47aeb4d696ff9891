/*
 * Opens store pages through the SDK and reads the advertising id and version code through static
 * Java calls.
 */
#include "core/device/application_ext.h"

#include "core/device/android_util.h"
#include "engine/app/application.h"
#include "sdk/device/app_store.h"

namespace {

constexpr std::string_view appStoreUrl = "market://details?id={0}";

}  // namespace

// With an empty identifier the running application's own is used, which is how `OpenStoreReview`
// reaches this application's page.
void ApplicationExt::OpenStore(const std::string& identifier) {
  const std::string& own = Application::Current().Options().identifier;
  Use<sdk::StorePage>().Open(Format(appStoreUrl, identifier.empty() ? own : identifier));
}

std::string ApplicationExt::GetGAID() {
  return AndroidUtil::CallJavaStaticMethod<std::string>("com.kivras.GaidHelper", "getGAID");
}

int BundleVersion::Code() {
  return AndroidUtil::CallJavaStaticMethod<int>("com.kivras.AndroidNative", "GetVersionCode");
}
