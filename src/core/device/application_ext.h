#pragma once

#include <string>

namespace ApplicationExt {

/// The store's page of that application, or of this one.
void OpenStore(const std::string& identifier = {});
inline void OpenStoreReview() { OpenStore(); }

/// The advertising id.
std::string GetGAID();
/// Only iOS has one.
inline std::string GetIDFA() { return {}; }

}  // namespace ApplicationExt

namespace BundleVersion {

/// The version code of the installed package.
int Code();

}  // namespace BundleVersion
