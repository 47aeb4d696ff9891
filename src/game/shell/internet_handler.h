#pragma once

#include "engine/prelude.h"

/// Keeps the offline notice up for as long as the connection is lost.
class InternetHandler final : public Component {
 public:
  void OnCreate() override;

 private:
  void OnLoseConnection();
  void OnHaveConnection();
};
