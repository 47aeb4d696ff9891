#pragma once

// Parsed once for the whole build. Files still include what they use.

#include <algorithm>
#include <any>
#include <array>
#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/data/archive.h"
#include "engine/routines/routine.h"
#include "engine/routines/task.h"
#include "engine/scene/scene.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
