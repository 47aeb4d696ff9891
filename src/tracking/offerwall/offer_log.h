#pragma once

#include <string_view>

#include "engine/prelude.h"

namespace pocket_offer {

/// The log of the offer wall's components. Tokens in a line are shortened.
class OfferLog {
 public:
  /// Errors are logged either way.
  bool enableDebugLogs = true;

  template <class... Args>
  void LogInfo(fmt::format_string<Args...> pattern, Args&&... args) const {
    if (enableDebugLogs) Write(Log::Level::Info, "ℹ️", pattern, fmt::make_format_args(args...));
  }
  template <class... Args>
  void LogSuccess(fmt::format_string<Args...> pattern, Args&&... args) const {
    if (enableDebugLogs) Write(Log::Level::Info, "✅", pattern, fmt::make_format_args(args...));
  }
  template <class... Args>
  void LogWarning(fmt::format_string<Args...> pattern, Args&&... args) const {
    if (enableDebugLogs) Write(Log::Level::Warning, "⚠️", pattern, fmt::make_format_args(args...));
  }
  template <class... Args>
  void LogError(fmt::format_string<Args...> pattern, Args&&... args) const {
    Write(Log::Level::Error, kErrorSymbol, pattern, fmt::make_format_args(args...));
  }

 private:
  static constexpr const char* kErrorSymbol = "❌";

  static void Write(Log::Level level, const char* symbol, fmt::string_view pattern, fmt::format_args args);
};

}  // namespace pocket_offer
