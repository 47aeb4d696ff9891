#pragma once

#include <string>

#include "engine/prelude.h"

namespace kivra {

/// Calls a cloud function and reads its reply, which is a text that holds JSON. Fails when either cannot be done.
Task<Json> CallCloudFunction(std::string name, Json request);

/// The same, and also fails unless the reply is a JSON object.
Task<Json> CallCloudFunctionForObject(std::string name, Json request);

}  // namespace kivra
