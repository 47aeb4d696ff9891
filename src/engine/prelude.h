#pragma once

// What nearly every file above the engine needs. The engine's vocabulary is the game's, so it goes unqualified there.

#include "engine/base/enum_names.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/base/ordered_map.h"
#include "engine/base/services.h"
#include "engine/base/signal.h"
#include "engine/data/archive.h"
#include "engine/data/json.h"
#include "engine/routines/routine.h"
#include "engine/routines/task.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/time/calendar.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

using namespace engine;
