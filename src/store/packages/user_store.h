#pragma once

#include <memory>
#include <string>
#include <vector>

#include "playerdata/remotedata/remotable_user_data.h"
#include "sdk/billing/product.h"
#include "store/packages/in_store_package.h"
#include "store/packages/in_store_package_group.h"

namespace kivra {

/// The revenue report of a grant, owed from the grant until it has gone out.
struct OwedReport {
  /// Decimal text, as the store gives it.
  std::string price;
  std::string currency;
  std::string productId;
  std::string rewardId;

  void Fields(Archive& a) { a("price", price)("currency", currency)("productId", productId)("rewardId", rewardId); }
};

/// The packages that the player is offered. It notifies under the decimal ids of packages and groups, and under
/// "Refresh" with the id of a group that was regenerated.
class UserStore final : public remotedata::RemotableUserDataGroup<remotedata::FirestoreUserData, InStorePackage,
                                                                  IAPPackage, InStorePackageGroup, IAPPackageGroup> {
 public:
  static constexpr std::string_view kName = "UserStore";
  static Ref<UserStore> Ins() { return LocalData::Get<UserStore>(); }

  /// A group's deadline moved, after its regeneration.
  Signal<InStorePackageGroup&> onGroupUpdated;
  /// A group was regenerated; its deadline has not moved yet.
  Signal<InStorePackageGroup&> onGroupRefreshed;
  /// A package was added at login, activated or bought.
  Signal<InStorePackage&> onPackageUpdated;
  /// For other code to raise.
  Signal<InStorePackage&> onPackageActive;

  /// Packages granted, free ones too.
  int TotalBuy() const { return totalBuy; }

  void UpdateLogin();
  /// Regenerates the groups that are due.
  void UpdateNewDayLogin();
  /// Gives the cloud copy the synced groups that it lacks.
  void CorrectSyncStores();

  // These two throw when the player has no such group.
  Records<InStorePackage> FindActiveInGroup(int groupId);
  bool HaveFreePackage(int groupId);

  /// Null when the player has no such package.
  std::shared_ptr<InStorePackage> FindAndActive(int packageId);
  /// Counts a grant, and saves.
  void UpdateBuyPackage(const std::shared_ptr<InStorePackage>& package);
  /// A record for a package that was paid for while it is not offered, so that its buys count against its stock as
  /// any other. It stays off the shelf until its group is drawn again. Null when the player lacks its group.
  std::shared_ptr<InStorePackage> AddUnlisted(const IAPPackage& definition);

  /// Puts back what packages that last have set in the profile, where it stands as a new profile has it: the profile
  /// may have been lost and started afresh, while the purchase stays on record here. Amounts are never given again.
  /// Answers the names of the packages whose stats were put back.
  std::vector<std::string> KeepLastingStats();
  /// Counts, once, each lasting purchase that the store lists as the player's, has been answered complete, and this
  /// record has never granted: the record may have been lost and started afresh. Then puts back their stats as
  /// `KeepLastingStats` does, and answers those names. A payment still open is left for its delivery.
  std::vector<std::string> KeepOwned(const std::vector<sdk::Product>& products);

  /// The store delivers a transaction again if the game ends before it has answered; this tells such a repeat.
  bool HasGranted(const std::string& transactionId) const;
  void RememberGranted(std::string transactionId);
  /// Saved with the next save, which is meant to be the grant's own.
  void OweReport(OwedReport report);
  const std::vector<OwedReport>& OwedReports() const { return owedReports; }
  /// Once they have gone out. Saves.
  void ForgetOwedReports();

  void Fields(Archive& a) override;
  void OnRemoteDataSync(remotedata::FirestoreUserData& remote) override;
  void OnRemoteDataCreated(remotedata::FirestoreUserData& remote) override;

 private:
  void OnLoad() override;
  bool AutoCreateNewGroup(const IAPPackageGroup& group) override { return !group.refreshConfig.enabled; }
  std::shared_ptr<InStorePackage> CreateNew(const IAPPackage& definition) override;
  std::shared_ptr<IAPPackage> FindDetail(int detailId) override;
  Records<IAPPackage> FindDetailsByGroup(int groupId) override;
  std::shared_ptr<InStorePackageGroup> CreateNewGroup(const IAPPackageGroup& group) override;
  std::shared_ptr<IAPPackageGroup> FindGroupDetail(int groupId) override;
  std::shared_ptr<IAPPackageGroup> FindGroupDetail(const IAPPackage& definition) override;
  Records<IAPPackageGroup> GroupDetails() override;

  Records<IAPPackageGroup> RefreshingGroups();
  void AddNewPackages(int groupId);
  Task<> RefreshGroupAsync(std::shared_ptr<InStorePackageGroup> group);
  void RefreshGroup(InStorePackageGroup& group);
  Task<> UpdateRefreshTimeAndNotify(std::shared_ptr<InStorePackageGroup> group);

  // The cloud copy
  remotedata::RemoteStore ToRemote(const InStorePackageGroup& group);
  remotedata::RemoteStore* FindRemoteStore(int groupId) const;
  void CreateRemoteStore(const InStorePackageGroup& group);
  void WriteRemoteStore(const InStorePackageGroup& group, remotedata::Meaning meaning);
  void OnGroupRefreshed(InStorePackageGroup& group);
  void OnGroupUpdated(InStorePackageGroup& group);
  void OnPackageUpdated(InStorePackage& package);
  void QueueTotalPurchase(remotedata::FirestoreUserData& remote) const;
  void Merge(remotedata::FirestoreUserData& remote, int groupId, const remotedata::RemoteStore& record);
  /// Where another device's regeneration of the same deadline reached the store before this device's, which it
  /// therefore refuses: takes the packages that the store holds, and what this device bought of its own since counts
  /// in them.
  void TakeRegenerationsMadeElsewhere();

  int totalBuy = 0;
  /// Every one ever granted, sorted. A store may deliver a payment again at any time, however old it is.
  std::vector<std::string> grantedTransactions;
  std::vector<OwedReport> owedReports;
  /// What this device last saw the cloud hold of the purchase counts and stock.
  remotedata::SeenSums seen{*this};
};

}  // namespace kivra
