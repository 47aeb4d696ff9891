/*
 * Routes the log through a handler that sorts, counts and prints each line.
 */
#include "playtest/error_log.h"

#include <cstdio>

#include "app/game.h"
#include "engine/prelude.h"

namespace playtest {

ErrorLog::ErrorLog(bool verbose) {
  Log::Redirect([this, verbose](Log::Level level, std::string_view line) {
    const bool usual = app::IsUsualError(line);
    if (level == Log::Level::Error && !usual) ++(excuse && excuse(line) ? excused : count);
    if (verbose || (level != Log::Level::Info && !usual)) fmt::print(stderr, "{}: {}\n", EnumName(level), line);
  });
}

// The handler captures `this`, so it must go before the members do.
ErrorLog::~ErrorLog() { Log::Redirect({}); }

}  // namespace playtest
