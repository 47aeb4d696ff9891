#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/extensions/list_ext.h"
#include "playerdata/base_user_data.h"
#include "playerdata/data_object.h"

namespace kivra {

/// Records (`DataObject`s of `DataDetail`) sorted into groups (`GroupObject`s of `GroupDetail`), kept in step with the
/// content. The document that holds one names it in its `Fields` and calls `OnLoad` from its own.
/// Nothing here marks a document dirty or notifies.
template <class Data, class DataDetail, class Group, class GroupDetail>
class BaseDataGroup {
 public:
  using Datas = std::vector<std::shared_ptr<Data>>;

  virtual ~BaseDataGroup() = default;

  void Fields(Archive& a) { a("datas", datas)("groups", groups); }

  /// Drops what the content no longer defines and adds what it newly does.
  void OnLoad() {
    DropOrphans();
    groupDataMap.clear();
    for (const auto& [detailId, data] : datas) groupDataMap[FindGroupDetail(*data->Detail())->id].push_back(data);
    for (const auto& groupDetail : GroupDetails()) CreateMissing(*groupDetail);
  }

  std::shared_ptr<Group> GetOrCreateGroup(const GroupDetail& groupDetail) {
    if (auto group = FindGroup(groupDetail.id)) return group;
    return groups[groupDetail.id] = CreateNewGroup(groupDetail);
  }

  /// Takes the place of any record of the same definition. Its group must exist.
  void Add(std::shared_ptr<Data> data) {
    Datas& members = MembersOf(FindGroupDetail(*data->Detail()));
    const auto replaced = std::find(members.begin(), members.end(), Find(data->DetailId()));
    datas[data->DetailId()] = data;
    if (replaced == members.end()) {
      members.push_back(std::move(data));
    } else {
      *replaced = std::move(data);
    }
  }
  void Remove(std::shared_ptr<Data> data) {
    std::erase(MembersOf(FindGroupDetail(*data->Detail())), Find(data->DetailId()));
    datas.erase(data->DetailId());
  }

  bool Contains(int detailId) const { return datas.contains(detailId); }
  std::shared_ptr<Data> Find(int detailId) const { return datas.ValueOr(detailId); }
  std::shared_ptr<Group> FindGroup(int groupId) const { return groups.ValueOr(groupId); }
  std::vector<std::shared_ptr<Group>> FindAllGroups() const { return groups.Values(); }

  /// The group's live list: copy it before a walk that may add or remove. Throws when the group does not exist.
  const Datas& FindByGroup(const std::shared_ptr<GroupDetail>& groupDetail) { return MembersOf(groupDetail); }
  const Datas& FindByGroup(int groupId) {
    if (!groups.contains(groupId)) throw std::invalid_argument("Group id does not exists");
    return groupDataMap[groupId];
  }
  /// A new list; the predicate takes a `const std::shared_ptr<Data>&`.
  template <class Predicate>
  Datas FindByGroup(int groupId, Predicate predicate) {
    return ListExt::FindAll(FindByGroup(groupId), predicate);
  }

  void RemoveGroup(int groupId) {
    if (!groups.contains(groupId)) return;
    RemoveByGroup(groupId);
    groups.erase(groupId);
  }
  /// Removes the group's records and keeps the group.
  void RemoveByGroup(int groupId) {
    for (const auto& data : std::exchange(groupDataMap[groupId], {})) datas.erase(data->DetailId());
  }

 protected:
  /// Whether loading creates this group.
  virtual bool AutoCreateNewGroup(const GroupDetail& /*groupDetail*/) { return true; }
  /// Whether loading creates a record of this definition.
  virtual bool CanCreateData(const DataDetail& /*detail*/, Group& /*group*/) { return true; }
  virtual std::shared_ptr<Data> CreateNew(const DataDetail& detail) = 0;
  virtual std::shared_ptr<DataDetail> FindDetail(int detailId) = 0;
  virtual std::vector<std::shared_ptr<DataDetail>> FindDetailsByGroup(int groupId) = 0;
  /// Whether loading adds the records that this group lacks.
  virtual bool ShouldUpdateGroup(Group& /*group*/) { return true; }
  virtual std::shared_ptr<Group> CreateNewGroup(const GroupDetail& groupDetail) = 0;
  virtual std::shared_ptr<GroupDetail> FindGroupDetail(int groupId) = 0;
  virtual std::shared_ptr<GroupDetail> FindGroupDetail(const DataDetail& detail) = 0;
  virtual std::vector<std::shared_ptr<GroupDetail>> GroupDetails() = 0;

  /// By detail id.
  OrderedMap<int, std::shared_ptr<Data>> datas;
  OrderedMap<int, std::shared_ptr<Group>> groups;

 private:
  Datas& MembersOf(const std::shared_ptr<GroupDetail>& groupDetail) {
    if (!groupDetail || !groups.contains(groupDetail->id)) throw std::invalid_argument("GroupDetail is null");
    return groupDataMap[groupDetail->id];
  }

  void DropOrphans() {
    for (const auto& data : datas.Values()) {
      const auto detail = FindDetail(data->DetailId());
      if (!detail || !FindGroupDetail(*detail)) datas.erase(data->DetailId());
    }
    for (const auto& group : groups.Values()) {
      if (!FindGroupDetail(group->Id())) groups.erase(group->Id());
    }
  }

  void CreateMissing(const GroupDetail& groupDetail) {
    if (!AutoCreateNewGroup(groupDetail)) return;
    const auto group = GetOrCreateGroup(groupDetail);
    if (!ShouldUpdateGroup(*group)) return;
    for (const auto& detail : FindDetailsByGroup(groupDetail.id)) {
      if (!Contains(detail->id) && CanCreateData(*detail, *group)) Add(CreateNew(*detail));
    }
  }

  /// Lists are emptied but never erased, so one that was handed out stays valid.
  std::map<int, Datas> groupDataMap;
};

/// A document that is such a container. Overrides of `Fields` and `OnLoad` call the ones here first.
template <class Data, class DataDetail, class Group, class GroupDetail>
class BaseUserDataGroup : public BaseUserData, public BaseDataGroup<Data, DataDetail, Group, GroupDetail> {
  using Container = BaseDataGroup<Data, DataDetail, Group, GroupDetail>;

 public:
  void Fields(Archive& a) override { Container::Fields(a); }

 protected:
  void OnLoad() override { Container::OnLoad(); }
};

}  // namespace kivra
