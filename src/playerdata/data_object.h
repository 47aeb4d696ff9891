#pragma once

#include <memory>
#include <string>

#include "core/base_data.h"

namespace kivra {

/// The player's record of one content definition. An override of `Fields` calls the one here.
template <class DetailConfig>
class DataObject : public Object {
 public:
  /// For loading.
  DataObject() = default;
  explicit DataObject(const DetailConfig& detail) : id(BaseData::RandomId()), detailId(detail.id) {}

  int Id() const { return id; }
  int DetailId() const { return detailId; }
  /// Null while the content lacks the definition.
  const std::shared_ptr<DetailConfig>& Detail() const {
    if (!cachedDetail) cachedDetail = GetDetail();
    return cachedDetail;
  }

  virtual std::string ToString() const { return Detail() ? Detail()->name : ""; }
  virtual void Init(int newId, int newDetailId) {
    id = newId;
    detailId = newDetailId;
    cachedDetail = nullptr;
  }
  virtual void Fields(Archive& a) { a("id", id)("detailId", detailId); }

 protected:
  /// Looks `detailId` up in the content.
  virtual std::shared_ptr<DetailConfig> GetDetail() const = 0;

  int id = 0;
  int detailId = 0;

 private:
  mutable std::shared_ptr<DetailConfig> cachedDetail;
};

/// The player's record of one group definition. An override of `Fields` calls the one here.
template <class GroupDetail>
class GroupObject : public Object {
 public:
  /// For loading.
  GroupObject() = default;
  explicit GroupObject(const GroupDetail& detail) : id(detail.id) {}

  int Id() const { return id; }
  /// Null while the content lacks the definition.
  const std::shared_ptr<GroupDetail>& Detail() const {
    if (!cachedDetail) cachedDetail = GetDetail();
    return cachedDetail;
  }

  virtual void Fields(Archive& a) { a("id", id); }

 protected:
  /// Looks `id` up in the content.
  virtual std::shared_ptr<GroupDetail> GetDetail() const = 0;

  int id = 0;

 private:
  mutable std::shared_ptr<GroupDetail> cachedDetail;
};

}  // namespace kivra
