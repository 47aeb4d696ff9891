#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/prelude.h"

namespace kivra {

/// A row that shows one record.
template <class T>
class BaseUIData : public Component {
 public:
  virtual void SetData(const T& data) = 0;
};

/// The records of a bind: a copy of a vector, or a share in one that its owner may go on changing.
template <class T>
struct BoundList {
  BoundList(std::vector<T> copy = {}) : records(std::make_shared<std::vector<T>>(std::move(copy))) {}
  BoundList(std::shared_ptr<std::vector<T>> shared) : records(std::move(shared)) {}

  std::shared_ptr<const std::vector<T>> records;
};

/// The template that `original` was made from, for more of its kind. Throws when there is no such node or template.
const Template& TemplateOf(const Ref<Component>& original);

/// Keeps the rows under a container in step with a list of records. Rows are reused from bind to bind.
template <class T, class UI>
class ListBinder {
 public:
  /// These run inside the bind, row by row.
  using OnUpdated = std::function<void(UI& row)>;
  using OnUpdate = std::function<void(const T& record, UI& row, int index)>;

  virtual ~ListBinder() = default;

  /// The rows in use, and then the surplus ones.
  std::vector<Ref<UI>> uiList;
  /// Surplus rows are destroyed rather than hidden.
  bool destroyRedundant = false;
  /// Every bind replaces the rows by fresh ones.
  bool replacePrefab = false;

  /// The records of the last bind that called `SetData`.
  const std::vector<T>& List() const { return *bound.records; }

  /// Hands each record to a row's `SetData`, and then the row to `onUpdated`. Without a container no row is touched.
  void SetList(Ref<Node> container, BoundList<T> list, const OnUpdated& onUpdated = {}) {
    static_assert(std::derived_from<UI, BaseUIData<T>>);
    uiList.clear();
    if (!container) return;
    listContainer = container;
    uiList = container->template GetAllInChildren<UI>(Inactive::Include);
    bound = list;

    const std::vector<T>& records = *list.records;
    std::vector<Ref<UI>> oldUIList;
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (replacePrefab && i < uiList.size()) oldUIList.push_back(uiList[i]);
      if (replacePrefab || i >= uiList.size()) MakeRow(*container, GetPrefab(records[i], static_cast<int>(i)), i);
      UI& row = ShowRow(i);
      static_cast<BaseUIData<T>&>(row).SetData(records[i]);
      if (onUpdated) onUpdated(row);
    }
    for (const Ref<UI>& row : oldUIList) row->node->Destroy();
    RetireRowsFrom(records.size());
  }

  /// Leaves showing the records to `onUpdate`. It looks for rows, active ones only, just when it holds none.
  void SetList(Node& container, const std::vector<T>& list, const OnUpdate& onUpdate) {
    std::erase_if(uiList, [](const Ref<UI>& row) { return !Owner(row).IsAlive(); });
    if (uiList.empty()) uiList = container.GetAllInChildren<UI>();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i >= uiList.size()) MakeRow(container, DefaultPrefab(), i);
      onUpdate(list[i], ShowRow(i), static_cast<int>(i));
    }
    RetireRowsFrom(list.size());
  }

 protected:
  /// The template for a record's row. The `UI` sits on its root.
  virtual Template GetPrefab(const T& /*element*/, int /*index*/) { return DefaultPrefab(); }

  /// Of the last bind.
  Ref<Node> listContainer;

 private:
  virtual Template DefaultPrefab() const = 0;
  virtual bool KeepsFirstRow() const = 0;

  void MakeRow(Node& container, const Template& prefab, std::size_t index) {
    const Ref<UI> row = prefab.Instantiate(container).template Get<UI>();
    if (index >= uiList.size()) uiList.resize(index + 1);
    uiList[index] = row;
  }

  UI& ShowRow(std::size_t index) {
    UI& row = *uiList[index];
    row.node->SetActive(true);
    return row;
  }

  void RetireRowsFrom(std::size_t first) {
    for (std::size_t i = first; i < uiList.size(); ++i) {
      Node& row = *uiList[i]->node;
      row.SetActive(false);
      if (destroyRedundant && !(i == 0 && KeepsFirstRow())) row.Destroy();
    }
  }

  BoundList<T> bound;
};

/// A binder that a screen holds as a member. The container starts with one row, made by `Template::Instantiate`, and
/// further rows come from the same template.
template <class T, class UI>
class UIListContainer : public ListBinder<T, UI> {
 public:
  const std::vector<Ref<UI>>& UIList() const { return this->uiList; }

 private:
  Template DefaultPrefab() const final { return TemplateOf(UIList().empty() ? nullptr : UIList().front()); }
  bool KeepsFirstRow() const final { return true; }
};

/// A binder that is a component, with a container and a row template of its own.
template <class T, class UI>
class UIBaseListContainer : public Component, public ListBinder<T, UI> {
 public:
  Ref<Node> container;
  Template prefab;

  using ListBinder<T, UI>::SetList;
  void SetList(BoundList<T> list, const typename ListBinder<T, UI>::OnUpdated& onUpdated = {}) {
    SetList(container, std::move(list), onUpdated);
  }

 private:
  Template DefaultPrefab() const final { return prefab; }
  bool KeepsFirstRow() const final { return false; }
};

}  // namespace kivra
