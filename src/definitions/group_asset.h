#pragma once

#include <algorithm>
#include <unordered_map>

#include "core/singleton.h"
#include "definitions/records.h"

namespace kivra {

/// Entries sorted into groups, both in authoring order.
template <class Data, class Group>
class BaseGroupData {
 public:
  virtual ~BaseGroupData() = default;

  virtual int GetGroupId(const Data& data) const = 0;
  virtual void Init() { UpdateGroupMap(); }

  Records<Data> Datas() const { return datas; }
  Records<Group> Groups() const { return groups; }

  virtual std::shared_ptr<Data> Find(int id) const { return FindById(datas, id); }
  std::shared_ptr<Group> FindGroup(int groupId) const { return FindById(groups, groupId); }
  Records<Data> FindByGroup(int groupId) { return GetOrCreate(groupId); }
  /// The group's own list, good until another group gets one.
  Records<Data>& GetOrCreate(int groupId) { return groupMap[groupId]; }

  virtual void Add(std::shared_ptr<Data> data) {
    datas.push_back(data);
    GetOrCreate(GetGroupId(*data)).push_back(data);
  }
  virtual void Remove(std::shared_ptr<Data> data) {
    std::erase(datas, data);
    std::erase(GetOrCreate(GetGroupId(*data)), data);
  }
  /// Entries that name the group already are listed under it from the next `Init`.
  void AddGroup(std::shared_ptr<Group> group) { groups.push_back(std::move(group)); }
  /// Removes the group with its entries.
  void RemoveGroup(int groupId) {
    for (const auto& data : FindByGroup(groupId)) Remove(data);
    std::erase(groups, FindGroup(groupId));
    groupMap.erase(groupId);
  }

  void DoSwap(std::shared_ptr<Data> data1, std::shared_ptr<Data> data2) {
    const auto first = std::find(datas.begin(), datas.end(), data1);
    const auto second = std::find(datas.begin(), datas.end(), data2);
    if (first == datas.end() || second == datas.end()) return;
    std::iter_swap(first, second);
    Init();
  }

  /// An entry whose group does not exist is in no list.
  void UpdateGroupMap() {
    groupMap.clear();
    for (const auto& group : groups) GetOrCreate(group->id);
    for (const auto& data : datas) {
      if (Records<Data>* list = groupMap.Find(GetGroupId(*data))) list->push_back(data);
    }
  }

  void Fields(Archive& a) { a("datas", datas)("groups", groups); }

 protected:
  Records<Data> datas;
  Records<Group> groups;
  OrderedMap<int, Records<Data>> groupMap;
};

/// The content asset `T`, made of grouped entries that are also indexed by id. A repeated id finds the later entry.
template <class T, class Data, class Group>
class BaseGroupAsset : public SingletonScriptObject<T>, public BaseGroupData<Data, Group> {
  using Grouped = BaseGroupData<Data, Group>;

 public:
  void Init() override { OnAfterDeserialize(); }
  void AfterRead() { OnAfterDeserialize(); }
  void OnAfterDeserialize() {
    dataMap.clear();
    for (const auto& data : this->datas) dataMap[data->id] = data;
    this->UpdateGroupMap();
  }

  std::shared_ptr<Data> Find(int id) const override {
    const auto found = dataMap.find(id);
    return found == dataMap.end() ? nullptr : found->second;
  }
  void Add(std::shared_ptr<Data> data) override {
    dataMap[data->id] = data;
    Grouped::Add(std::move(data));
  }
  void Remove(std::shared_ptr<Data> data) override {
    dataMap.erase(data->id);
    Grouped::Remove(std::move(data));
  }

 private:
  std::unordered_map<int, std::shared_ptr<Data>> dataMap;
};

}  // namespace kivra
