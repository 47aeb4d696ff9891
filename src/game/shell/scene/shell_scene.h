#pragma once

#include "engine/prelude.h"

/// What serves both modes and stays active whichever is on: sound, advertisement slots, listeners, the loading cover.
void BuildShellServices(Node& root);
/// The main menu with the welcome view.
void BuildMainMenu(Node& roundsSet);
/// Makes the shell's popups known by their names.
void RegisterShellPopups();
/// Lets a mode give the loading screen its own look: `dress` adds what lies behind the bar.
void RegisterFakeLoading(Template::Builder dress);
