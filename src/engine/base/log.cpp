/*
 * Turns types and exceptions into readable text and sends each log line to the listener if there
 * is one, or else to the terminal. The log functions share a single `Output`, whose mutex keeps
 * writing and swapping the listener apart, while the Info switch is atomic and is read without the
 * lock.
 */
#include "engine/base/log.h"

#include <cxxabi.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct Output {
  Output() { terminal.set_pattern("%T.%e %^%l%$ %v"); }

  // Recursive, so that a listener can itself write to the log on the same thread without a
  // deadlock.
  std::recursive_mutex mutex;
  std::atomic<bool> enabled = true;
  std::function<void(Log::Level, std::string_view)> listener;
  // This kind of sink takes no lock of its own, so `mutex` must be held while writing to it.
  spdlog::logger terminal{"quendel", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
};

// The log belongs to the process: it is written before an application starts and after it ends.
Output& TheOutput() {
  static Output output;
  return output;
}

spdlog::level::level_enum ToLibraryLevel(Log::Level level) {
  if (level == Log::Level::Info) return spdlog::level::info;
  return level == Log::Level::Warning ? spdlog::level::warn : spdlog::level::err;
}

}  // namespace

std::string TypeName(const std::type_info& type) {
  // The demangler allocates its result with `malloc`, hence `free`, and returns null on failure,
  // in which case the raw name is used.
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                         &std::free);
  return name ? name.get() : type.name();
}

std::string MessageOf(std::exception_ptr error) {
  if (!error) return {};
  try {
    std::rethrow_exception(std::move(error));
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "an exception of an unknown type";
  }
}

void Log::Write(Level level, std::string_view message) {
  Output& output = TheOutput();
  if (level == Level::Info && !output.enabled) return;
  const std::scoped_lock lock(output.mutex);
  if (output.listener) {
    output.listener(level, message);
  } else {
    output.terminal.log(ToLibraryLevel(level), spdlog::string_view_t(message.data(), message.size()));
  }
}

void Log::SetEnabled(bool enabled) { TheOutput().enabled = enabled; }

bool Log::IsEnabled() { return TheOutput().enabled; }

void Log::Redirect(std::function<void(Level, std::string_view)> listener) {
  const std::scoped_lock lock(TheOutput().mutex);
  TheOutput().listener = std::move(listener);
}

}  // namespace engine
