/*
 * Answers the game's request for a consent update with the text in `answer`, sent to a scene node
 * one frame after the call.
 */
#include "local/analytics/local_consent.h"

#include "local/device/local_android.h"

namespace local {

LocalConsent::LocalConsent() {
  Use<LocalAndroid>().Define("com.kivras.ConsentInfoUpdator", "UpdateConsentInfo",
                             [self = Ref<LocalConsent>(this)](const Json::Array&) {
                               self->Answer();
                               return Json();
                             });
}

Task<> LocalConsent::Answer() {
  co_await NextFrame();
  // `answer` is read only now, so a change made before this frame still counts.
  Scene::SendMessage("ConsentInfoUpdator", "OnCompleted", answer);
}

}  // namespace local
