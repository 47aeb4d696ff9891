#pragma once

namespace Brevano {

/// The variants of the board-and-case mode. QUENDEL is none: starting it switches to the rounds mode.
enum class GameMode { CLASSIC, PREMIUM, LUXURY, VIP, QUENDEL };

}  // namespace Brevano
