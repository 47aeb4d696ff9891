/*
 * Puts the boot's messages on screen. Each node subscribes in its first frame to the message name
 * set on it, and shows its text or bar when a message arrives, so either may start hidden.
 */
#include "core/boot/boot_nodes.h"

#include "core/boot/boot_messages.h"
#include "core/extensions/string_ext.h"
#include "core/tick_interval.h"
#include "engine/render/text.h"
#include "engine/widgets/localized_text.h"
#include "engine/widgets/progress_bar.h"

namespace kivra {
namespace {

constexpr int kMostDots = 3;

}  // namespace

void BootStatusNode::SetStatus(const std::string& content) {
  // The text is kept without dots, so that each tick can build the line afresh from it.
  text = StringExt::ToLocalized(content);
  statusText->SetText(text);
  dot = 0;
}

Ref<LocalizedText> BootStatusNode::StatusLoc() const { return statusText->node->Get<LocalizedText>(); }

void BootStatusNode::OnFirstFrame() {
  // Inactive texts are searched too, since the text may be hidden until the first status.
  if (!statusText) statusText = node->GetInChildren<Text>(Inactive::Include);
  Messages::Named<EventMessage>(statusEvent).Connect(this, [this](const EventMessage& message) {
    statusText->node->SetActive(true);
    SetStatus(message.content);
  });
  if (useDotAnim) node->Get<TickInterval>()->onTick.Connect(this, &BootStatusNode::OnTick);
}

void BootStatusNode::OnTick() {
  if (text.empty()) return;
  statusText->SetText(text + std::string(dot, '.'));
  // The remainder by 4 makes the count run 0, 1, 2, 3 and back to 0. A new status restarts it.
  dot = (dot + 1) % (kMostDots + 1);
}

void BootProgressNode::OnFirstFrame() {
  Messages::Named<ProgressMessage>(progressEvent).Connect(this, [this](const ProgressMessage& message) {
    progressor->node->SetActive(true);
    progressor->SetValue(message.progress);
  });
}

}  // namespace kivra
