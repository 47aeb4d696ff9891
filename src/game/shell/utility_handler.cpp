/*
 * Makes a numeric code from the text of a random float.
 */
#include "game/shell/utility_handler.h"

#include "engine/prelude.h"

std::string UtilityHandler::GetRandomUserIDCode() {
  std::string code = Format("{0:.7g}", Random::Range(10'000.f, 99'999.f));
  // 12345.68 becomes 1234568, while 12345.5 has no trailing zeros and gives only 123455.
  std::erase(code, '.');
  return code;
}
