#pragma once

#include "local/device/local_android.h"
#include "local/device/local_app_store.h"
#include "local/device/local_vibrator.h"

namespace local {

/// Provides the three stand-ins, each under its interfaces and under its own class: `Use<local::LocalAndroid>()`.
void ProvideDevice();

}  // namespace local
