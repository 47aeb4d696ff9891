#include "engine/platform/platform.h"

#include "support/engine_test.h"

namespace {

using OpeningAddresses = EngineTest;

TEST_F(OpeningAddresses, TakesOnlyWebMailAndStoreAddresses) {
  const std::vector<std::string> allowed{"HTTPS://example.test/?a=$(b)", "mailto:a@example.test", "market://details"};
  for (const std::string& url : allowed) EXPECT_TRUE(Platform::OpenUrl(url));
  for (const char* url : {"", "file:///etc/passwd", "/bin/sh", "--help", "javascript:1", "http://a.test/\nb"}) {
    EXPECT_FALSE(Platform::OpenUrl(url)) << url;
  }
  EXPECT_EQ(Platform::OpenedUrls(), allowed);
}

}  // namespace
