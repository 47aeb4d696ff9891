/*
 * Throws std::invalid_argument for a screen parameter that is absent or of the wrong type, naming
 * its position, the expected type and what was found.
 */
#include "ui/screen_params.h"

#include <stdexcept>

#include "engine/base/log.h"

namespace kivra {

void ThrowBadParam(const Params& params, std::size_t index, const std::type_info& expected) {
  const std::string found = index < params.size() ? engine::TypeName(params[index].type()) : "missing";
  throw std::invalid_argument(
      engine::Format("Screen parameter {} should be {} but is {}", index, engine::TypeName(expected), found));
}

}  // namespace kivra
