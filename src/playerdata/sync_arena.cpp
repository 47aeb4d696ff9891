/*
 * Asks the server for the running arena season and turns the seconds left in its reply into a date
 * on the device's clock.
 */
#include "playerdata/sync_arena.h"

#include "core/config/global_config.h"
#include "playerdata/cloud_call.h"
#include "playerdata/remotedata/text_form.h"

namespace kivra {

Task<std::optional<ArenaInfo>> SyncArena::GetArena() {
  if (GlobalConfig::VerboseLog()) Log::Info("SyncArena - GetArena");
  const Json reply = co_await CallCloudFunctionForObject("arena-get", nullptr);
  const Json* season = reply.Find("season");
  const Json* seconds = reply.Find("seconds");
  // A reply that lacks either field gives nothing, so a result always carries both.
  if (!season || !seconds) co_return std::nullopt;
  co_return ArenaInfo{remotedata::ReadThroughText<int>(*season),
                      Calendar::Now().AddSeconds(remotedata::ReadThroughText<double>(*seconds))};
}

}  // namespace kivra
