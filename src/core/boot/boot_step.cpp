/*
 * Runs one boot step: it stores the loader's callbacks, checks the connection if asked to, and
 * then hands over to the derived class's `OnStep`.
 */
#include "core/boot/boot_step.h"

#include "core/extensions/string_ext.h"
#include "core/internet_connection_watcher.h"
#include "core/main_thread_dispatcher.h"

namespace kivra {

std::string BootStep::Status() const { return StringExt::ToLocalized(status); }

void BootStep::StepIn(Callback<> completed, Callback<> cancelled) {
  onCompleted = std::move(completed);
  onCancel = std::move(cancelled);
  if (checkInternet) {
    StartWhenOnline();
  } else {
    StartWork();
  }
}

void BootStep::Complete() {
  // The loader moves on first, so listeners to `onStepCompleted` run when it has already chosen
  // the next step.
  onCompleted();
  onStepCompleted.Raise();
}

Routine BootStep::StartWhenOnline() {
  if (co_await InternetConnectionWatcher::CheckInternet()) {
    MainThreadDispatcher::Enqueue(this, [this] { StartWork(); });
  } else {
    Cancel();
  }
}

void BootStep::StartWork() {
  onStepEvent.Raise();
  OnStep();
}

}  // namespace kivra
