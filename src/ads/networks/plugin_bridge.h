#pragma once

#include <string>

#include "ads/ads_config.h"
#include "ads/networks/plugin_events.h"
#include "core/main_thread_dispatcher.h"

/// What the bridges to both networks' Android plug-ins have in common.
namespace kivra::ads::plugin {

/// Starts the native machinery of a plug-in class.
void Init(const char* className, const NativeAdsConfig& config);

/// Raises `channel` through the main thread's queue, so that messages keep their order.
template <class... Parameters, class... Args>
void Relay(const AppLocal<Signal<Parameters...>>& channel, Args... args) {
  MainThreadDispatcher::Enqueue([&channel, args...] { channel->Raise(args...); });
}

/// `text` is a key and a placement joined by "_"; anything less is dropped.
void RelayNativeLoadFailure(const std::string& text);

}  // namespace kivra::ads::plugin
