/*
 * Gives the definition tests a running engine on the sample content, a player they can edit, and
 * helpers that turn short JSON texts into objects or installed assets. Tests write to the shared
 * player, and code that asks for the PlayerView service sees the change at once.
 */
#pragma once

#include <set>

#include "definitions/player_view.h"
#include "engine/storage/resources.h"
#include "support/engine_test.h"

/// Runs on the sample content, with a player whose stats and unlocked items the test sets.
class ContentTest : public EngineTest {
 protected:
  static constexpr int kLevel = 11;
  static constexpr int kCash = 102, kCoin = 103;
  static constexpr int kSpark = 1101, kLuckyStar = 1102, kPrism = 1103, kGoldenCup = 1201;
  static constexpr int kWoodenChest = 1401;

  struct Player : kivra::PlayerView {
    OrderedMap<int, kivra::StatValue> stats;
    std::set<int> unlocked;

    kivra::StatValue Stat(int statId) const override { return stats.ValueOr(statId); }
    bool IsItemUnlocked(int itemId) const override { return unlocked.contains(itemId); }
  };

  // Added during construction, so that a derived fixture can still replace or clear the list in
  // its own constructor.
  ContentTest() { options.assetOverlays.push_back(Resources::ProgramFolder() / "sample"); }

  void Start() override {
    EngineTest::Start();
    Provide<kivra::PlayerView>(player);
  }

  template <class T>
  static T Parse(std::string_view json) {
    return Archive::Read<T>(Json::Parse(json));
  }

  /// Replaces the asset `T` with one read from `json`.
  template <class T>
  static T& Install(std::string_view json) {
    // The asset is filled before it is installed, so JSON that fails to read throws here and
    // leaves the current asset in place.
    auto asset = std::make_unique<T>();
    Archive::Read(Json::Parse(json), *asset);
    T::Install(std::move(asset));
    return T::Require();
  }

  template <class Records>
  static std::vector<int> Ids(const Records& records) {
    std::vector<int> ids;
    // Keeps the order and any duplicates of the records, which must be non-null pointers.
    for (const auto& record : records) ids.push_back(record->id);
    return ids;
  }

  /// The message of what `call` throws.
  static std::string ErrorOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const std::exception& error) {
      return error.what();
    }
    // Returned instead of failing, so that the caller's comparison shows what was expected.
    return "no error";
  }

  std::shared_ptr<Player> player = std::make_shared<Player>();
};
