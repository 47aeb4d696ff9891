#pragma once

#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/storage/resources.h"
#include "support/game_test.h"

/// The booted game on the sample content, whose main scene is a camera and an empty screen to build on.
class SampleScreenTest : public GameTest {
 protected:
  SampleScreenTest() {
    game.mainScene = [this](Node& root) {
      root.AddChild("Camera").Add<Camera>();
      canvas = Canvas::Create(root, "Screen", {SortingLayer::Views});
      OnScreen();
    };
  }

  void SetUp() override {
    // Last, so that a derived fixture's content wins.
    options.assetOverlays.push_back(Resources::ProgramFolder() / "sample");
    GameTest::SetUp();
  }

  /// What a fixture puts on the screen at every start.
  virtual void OnScreen() {}

  Ref<Node> canvas;
};
