/*
 * Ends the boot step at once where cloud storage is off or nobody is signed in. Otherwise `OnStep`
 * sets the Firestore factory and creates the relays before `Synchronise` asks for the document, so
 * that the mirrored documents are in place when it comes. On that path `Complete` waits for a
 * fetch that succeeded.
 */
#include "playerdata/remotedata/sync_remote_data.h"

#include "core/config/global_config.h"
#include "core/extensions/string_ext.h"
#include "playerdata/remotedata/firestore.h"
#include "playerdata/user_data.h"

namespace kivra {
namespace {

using remotedata::FirestoreUserData;
using remotedata::RemoteDataManager;

constexpr double kStartDelaySeconds = 0.2;
constexpr double kFirstRetrySeconds = 1;
constexpr double kLongestRetrySeconds = 16;

}  // namespace

void SyncRemoteData::OnStep() {
  if (!GlobalConfig::StoreRemoteData()) return Complete();
  if (UserData::UserId().empty()) {
    Log::Warning("Nobody is signed in, so there is no cloud copy in this run");
    return Complete();
  }
  if (userCollectionName.empty()) userCollectionName = kDefaultCollection;
  RemoteDataManager::SetFactory<FirestoreUserData>(std::make_shared<remotedata::Firestore>());
  for (const auto createRelay : relayCreators) createRelay();
  Synchronise();
}

Task<> SyncRemoteData::Synchronise() {
  co_await UnscaledSeconds(kStartDelaySeconds);
  // The waits run 1, 2, 4, 8 and then 16 seconds for as long as the tries fail; nothing limits
  // their number.
  for (double pause = kFirstRetrySeconds; !co_await TrySynchronise();
       pause = std::min(2 * pause, kLongestRetrySeconds)) {
    onStatusUpdate(StringExt::ToLocalized("TXT_BOOT_SYNC_RETRY"));
    co_await UnscaledSeconds(pause);
  }
  Complete();
}

Task<bool> SyncRemoteData::TrySynchronise() {
  // A coroutine cannot await inside a catch handler, so a failure is answered as false and the
  // caller does the waiting.
  try {
    co_await RemoteDataManager::GetOrCreate<FirestoreUserData>(userCollectionName, UserData::UserId());
    co_return true;
  } catch (const std::exception& error) {
    Log::Warning("The cloud copy could not be fetched and will be asked for again: {}", error.what());
    co_return false;
  }
}

}  // namespace kivra
