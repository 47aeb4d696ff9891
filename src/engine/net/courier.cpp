#include "engine/net/courier.h"

namespace engine {
namespace {

/// How long the thread sleeps with nothing to do, unless curl or a new request wakes it sooner.
constexpr int kIdleMilliseconds = 1000;

}  // namespace

Courier::Courier() : thread(&Courier::Run, this) {}

Courier::~Courier() {
  {
    const std::scoped_lock lock(mutex);
    stopping = true;
  }
  Wake();
  thread.join();
  // Their handles go before the multi handle that holds them, even where a request still holds the transfer.
  for (const std::shared_ptr<Transfer>& transfer : carried) transfer->Release();
}

void Courier::Carry(std::shared_ptr<Transfer> transfer) {
  {
    const std::scoped_lock lock(mutex);
    handedOver.push_back(std::move(transfer));
  }
  Wake();
}

void Courier::Wake() { curl_multi_wakeup(multi.get()); }

void Courier::Run() {
  for (;;) {
    std::vector<std::shared_ptr<Transfer>> arrived;
    {
      const std::scoped_lock lock(mutex);
      if (stopping) return;
      arrived.swap(handedOver);
    }
    for (std::shared_ptr<Transfer>& transfer : arrived) {
      transfer->Start(multi.get());
      carried.push_back(std::move(transfer));
    }
    Transfer::AdvanceAll(multi.get());
    std::erase_if(carried, [](const std::shared_ptr<Transfer>& transfer) { return transfer->Settle(); });
    // Under the lock, so that a waiter cannot miss it between its test and its wait.
    {
      const std::scoped_lock lock(mutex);
      worked.notify_all();
    }
    curl_multi_poll(multi.get(), nullptr, 0, kIdleMilliseconds, nullptr);
  }
}

}  // namespace engine
