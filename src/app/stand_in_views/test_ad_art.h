#pragma once

#include "engine/prelude.h"

namespace app {

/// Something invented to advertise.
struct TestProduct {
  const char* name;
  const char* slogan;
  const char* picture;
  Color light;
};

/// Any number will do: the products come round again after this many.
inline constexpr int kTestProductCount = 3;
const TestProduct& TestProductAt(int number);

// Each fills the rectangle of `root`.

/// The large picture of a full-screen ad.
void BuildAdPoster(Node& root, const TestProduct& product);
void BuildAdBanner(Node& root, const TestProduct& product);
/// The picture beside the name, and the slogan too if the rectangle is high enough.
void BuildAdBox(Node& root, const TestProduct& product, Color textColor = {}, Color accent = {});

}  // namespace app
