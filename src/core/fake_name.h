#pragma once

#include <string>
#include <vector>

/// Made-up nicknames, for where a screen has no real player to name.
namespace FakeName {

const std::vector<std::string>& NameList();
std::string RandomName();

}  // namespace FakeName
