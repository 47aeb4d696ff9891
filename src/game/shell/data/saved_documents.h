#pragma once

#include <span>
#include <string_view>

/// A player-data document of the game.
struct SavedDocument {
  std::string_view name;
  /// What it holds, in the player's words, for a notice that it was lost.
  std::string_view contents;
  /// Reads it from its save, or makes it, if this run has not yet.
  void (*load)();
};

/// Every one of them, in the order in which the game first reads them.
std::span<const SavedDocument> SavedDocuments();
/// So that a save that cannot be read is told at the start, not when its screen first opens.
void LoadSavedDocuments();
