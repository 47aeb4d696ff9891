/*
 * Checks hashing, Base64 and GUIDs against known values or a fixed shape.
 */
#include "engine/data/crypto.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::Crypto;

TEST(Cryptography, GivesTheKnownAnswers) {
  EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(ToBase64("\xFB\xFF"), "+/8=");
  // The URL-safe form also leaves out the padding.
  EXPECT_EQ(ToBase64("\xFB\xFF", Base64::UrlSafe), "-_8");
  EXPECT_EQ(FromBase64("Zm9vYg=="), "foob");
  EXPECT_EQ(FromBase64(ToBase64("")), "");
  EXPECT_FALSE(FromBase64("Zm9v!"));
}

TEST(Cryptography, GuidsAreRandomOnes) {
  const std::string guid = NewGuid();
  EXPECT_EQ(guid.size(), 36u);
  // The character after the second hyphen is the version, 4 for random GUIDs.
  EXPECT_EQ(guid.substr(13, 2), "-4");
  EXPECT_NE(guid, NewGuid());
}

}  // namespace
