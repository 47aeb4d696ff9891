#pragma once

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

/// Fills a pattern that is only known at run time, such as "$ {0}". Numbers use "." whatever the locale.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return fmt::vformat(pattern, fmt::make_format_args(args...));
}

/// The type's name as the source spells it, with its namespace.
std::string TypeName(const std::type_info& type);

/// The message of an exception, whatever its type.
std::string MessageOf(std::exception_ptr error);

/// The log may be written from any thread.
namespace Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view message);
bool IsEnabled();

/// Formats nothing while the Info lines are off: some are written at every contact of a ball.
template <class... Args>
void Info(fmt::format_string<Args...> pattern, Args&&... args) {
  if (IsEnabled()) Write(Level::Info, fmt::vformat(pattern, fmt::make_format_args(args...)));
}
template <class... Args>
void Warning(fmt::format_string<Args...> pattern, Args&&... args) {
  Write(Level::Warning, fmt::vformat(pattern, fmt::make_format_args(args...)));
}
template <class... Args>
void Error(fmt::format_string<Args...> pattern, Args&&... args) {
  Write(Level::Error, fmt::vformat(pattern, fmt::make_format_args(args...)));
}

/// Switches the Info lines; warnings and errors are always written. On when an application starts.
void SetEnabled(bool enabled);

/// Sends the lines to `listener` in place of the terminal, for tests and tools. An empty one undoes that.
void Redirect(std::function<void(Level, std::string_view)> listener);

}  // namespace Log
}  // namespace engine
