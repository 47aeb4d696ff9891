#include "playtest/error_log.h"

#include <cstdio>

#include "engine/prelude.h"
#include "game/rounds/tutorial/round_one_pages.h"

namespace playtest {

ErrorLog::ErrorLog(bool verbose) {
  Log::Redirect([this, verbose](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error && line != Round13::kStartLine) ++(excuse && excuse(line) ? excused : count);
    if (verbose || level != Log::Level::Info) fmt::print(stderr, "{}: {}\n", EnumName(level), line);
  });
}

ErrorLog::~ErrorLog() { Log::Redirect({}); }

}  // namespace playtest
