/*
 * Creates popups from registered recipes and shows them at once or in turn. `Create` finishes a
 * node under an inactive parent and moves it to the canvas; showing it then adds it to the queue
 * or lets it appear directly. A queued popup that hides or is destroyed leaves the queue, and the
 * next gets its turn unless the application is quitting.
 */
#include "engine/screens/popup.h"

#include <map>

#include "engine/app/application.h"
#include "engine/base/services.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene.h"

namespace engine {

/// Shows its popups one after another. The first is the one whose turn it is.
class PopupQueue {
 public:
  Signal<> changed;

  int Count() const { return static_cast<int>(popups.size()); }

  void Add(Popup& popup) {
    popups.emplace_back(popup);
    if (Count() > 1) popup.node->SetActive(false);
    Advance();
  }

  /// False when the popup was not in the queue. `Advance` is left to the caller.
  bool Remove(Popup& popup) { return std::erase(popups, Ref<Popup>(popup)) > 0; }

  void Advance() {
    std::erase_if(popups, [](const Ref<Popup>& each) { return !Owner(each).IsAlive(); });
    // A front popup that is already on show is left alone, so adding a second one does not restart
    // the first.
    if (!popups.empty() && !popups.front()->IsVisible()) popups.front()->Appear();
    changed.Raise();
  }

 private:
  std::vector<Ref<Popup>> popups;
};

namespace {

AppLocal<PopupQueue> queue;
AppLocal<std::vector<Ref<Popup>>> visible;
AppLocal<std::map<std::string, Template>> recipes;
AppLocal<Ref<Node>> canvas;
AppLocal<Ref<Node>> workshop;

/// An inactive parent, under which a popup can be finished before any of its hooks runs.
Node& Workshop() {
  if (!*workshop) *workshop = Scene::Persistent().AddChild("PopupWorkshop").SetActive(false);
  return **workshop;
}

}  // namespace

void Popup::Show(Queued queued) {
  if (IsBeingDestroyed() || std::exchange(requested, true)) return;
  node->SetAsLastSibling();
  queued == Queued::Yes ? queue->Add(*this) : Appear();
}

void Popup::Hide() {
  if (IsVisible()) return Showable::Hide();
  node->Destroy();
  // Removal succeeds once per popup, so the queue is not advanced again for it in `OnDestroy`.
  if (queue->Remove(*this)) queue->Advance();
}

void Popup::Appear() {
  // Listed before the show begins, so that handlers of the start event already find it in
  // `Visible`.
  visible->emplace_back(this);
  BeginShow();
}

void Popup::FinishShow() {
  Showable::FinishShow();
  if (autoHideAfter) Tween::DelayedCall(this, *autoHideAfter, [this] { Hide(); });
}

void Popup::FinishHide() {
  // Both lists drop the popup before the base class raises the finish event, so its handlers see
  // them without it. The result of the removal is kept because the next popup may start only after
  // that event.
  std::erase(*visible, Ref<Popup>(this));
  const bool wasQueued = queue->Remove(*this);
  Showable::FinishHide();
  node->Destroy();
  if (wasQueued) queue->Advance();
}

void Popup::OnDestroy() {
  std::erase(*visible, Ref<Popup>(this));
  if (queue->Remove(*this) && !Application::Current().IsQuitting()) queue->Advance();
}

void Popups::Register(std::string name, Template recipe) { (*recipes)[std::move(name)] = std::move(recipe); }
void Popups::Register(std::string name, Template::Builder build) { Register(name, Template(name, std::move(build))); }
bool Popups::IsRegistered(const std::string& name) { return recipes->contains(name); }

Ref<Popup> Popups::Create(const std::string& name) {
  const auto recipe = recipes->find(name);
  if (recipe == recipes->end()) return nullptr;
  // The inactive parent holds back the hooks until `SetParent` below, by which time the name, the
  // stretch and the `Popup` are in place.
  Node& node = recipe->second.Instantiate(Workshop());
  node.name = name;
  Popup& popup = node.Stretch().GetOrAdd<Popup>();
  node.SetParent(Root(), /*keepWorld=*/false);
  return popup;
}

Ref<Popup> Popups::Show(const std::string& name, Queued queued) {
  const Ref<Popup> popup = Create(name);
  if (popup) popup->Show(queued);
  return popup;
}

int Popups::QueueCount() { return queue->Count(); }
Signal<>& Popups::QueueChanged() { return queue->changed; }

std::vector<Ref<Popup>> Popups::Visible() { return *visible; }
bool Popups::AnyVisible() { return !visible->empty(); }

Ref<Popup> Popups::FindVisible(const std::string& name) {
  // Shows append to the list, so the search from its end meets the latest one first.
  const auto found = std::find_if(visible->rbegin(), visible->rend(), [&](auto& each) { return each->Name() == name; });
  return found == visible->rend() ? nullptr : *found;
}

void Popups::HideAll() {
  // `Visible` returns a copy, so handlers that show or hide popups during the loop do not disturb
  // it.
  for (const Ref<Popup>& popup : Visible()) popup->Hide();
}

Node& Popups::Root() {
  if (!*canvas) *canvas = Canvas::Create(Scene::Persistent(), "Popups", {SortingLayer::Popups});
  return **canvas;
}

}  // namespace engine
