#pragma once

#include "engine/prelude.h"

/// What serves both modes and stays active whichever is on: sound, advertisement slots, listeners, the loading cover.
void BuildShellServices(Node& root);
/// The main menu with the welcome view.
void BuildMainMenu(Node& roundsSet);
/// Makes the shell's popups known by their names.
void RegisterShellPopups();
