/*
 * Forwards text to and from the engine's clipboard and keeps no copy itself.
 */
#pragma once

#include <string>

#include "engine/platform/platform.h"

namespace kivra::Clipboard {

inline void Copy(const std::string& content) { engine::Clipboard::Set(content); }
inline std::string Paste() { return engine::Clipboard::Get(); }

}  // namespace kivra::Clipboard
