#include "app/boot/system_boot.h"

#include "ads/ads.h"
#include "core/config/global_config.h"
#include "playerdata/user_data.h"
#include "tracking/cloud/consent_info_updator.h"
#include "tracking/cloud/firebase_manager.h"
#include "tracking/cloud/remote_config.h"
#include "tracking/notifications/push_notification.h"
#include "tracking/tracking_manager.h"

using namespace kivra;

void SystemBoot::OnCreate() { FirebaseManager::onInitialized->Connect(this, &SystemBoot::OnBackendStarted); }

void SystemBoot::OnStep() {
  if (!GlobalConfig::AuthenticateUser()) UserData::CreateOfflineUserIdIfNotExists();
  tracking::TrackingManager::Init();
  if (CustomRequestConsentInfo()) return Complete();

  ConsentInfoUpdator::OnUpdateCompleted->Connect(this, &SystemBoot::OnUpdateConsentCompleted);
  ConsentInfoUpdator::Ins()->UpdateConsentInfo();
}

void SystemBoot::OnUpdateConsentCompleted() {
  ConsentInfoUpdator::OnUpdateCompleted->Disconnect(this);
  InitFirebase();
  Complete();
}

void SystemBoot::InitFirebase() {
  if (alreadyInitFirebase) {
    FirebaseManager::OnInitialized(sdk::DependencyStatus::Available);
  } else {
    FirebaseManager::Init();
  }
}

void SystemBoot::OnBackendStarted() {
  FirebaseManager::onInitialized->Disconnect(this);
  RemoteConfig::Init();
  ads::Ads::Init();
  PushNotification::Init();
}
