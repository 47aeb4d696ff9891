#pragma once

#include <filesystem>

#include "local/cloud/local_cloud_functions.h"
#include "local/cloud/local_document_store.h"

namespace local {

/// Provides `sdk::DocumentStore` and `sdk::CloudFunctions`, with their data in `folder`. Games that are given the same
/// folder share one cloud. `Use<LocalDocumentStore>()` and `Use<LocalCloudFunctions>()` reach the stand-ins' controls.
void InstallCloud(const std::filesystem::path& folder);

}  // namespace local
