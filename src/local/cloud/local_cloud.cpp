#include "local/cloud/local_cloud.h"

namespace local {

void InstallCloud(const std::filesystem::path& folder) {
  const auto documents = std::make_shared<LocalDocumentStore>(folder / "cloud_documents.db");
  Provide<sdk::DocumentStore>(documents);
  Provide<LocalDocumentStore>(documents);

  const auto functions = std::make_shared<LocalCloudFunctions>(folder / "cloud_functions.db");
  Provide<sdk::CloudFunctions>(functions);
  Provide<LocalCloudFunctions>(functions);
}

}  // namespace local
