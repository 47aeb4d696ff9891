#pragma once

#include <array>
#include <span>
#include <string_view>

/// A player-data document of the game.
struct SavedDocument {
  std::string_view name;
  /// What it holds, in the player's words, for a notice that it was lost.
  std::string_view contents;
  /// Reads it from its save, or makes it, if this run has not yet.
  void (*load)();
  /// The fields of the player's cloud document that hold what it keeps for the player (the rest are empty): where the
  /// cloud document read in this run holds them all, a lost save of it was given back from there. None where it is
  /// not mirrored, or keeps progress that only this device holds.
  std::array<std::string_view, 3> cloudFields = {};
  /// What of it only this device holds, in the player's words, and is still lost when the cloud gives back the rest;
  /// empty where that is nothing.
  std::string_view deviceOnly = {};
};

/// Every one of them, in the order in which the game first reads them.
std::span<const SavedDocument> SavedDocuments();
/// So that a save that cannot be read is told at the start, not when its screen first opens.
void LoadSavedDocuments();
