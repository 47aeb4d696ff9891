/*
 * Checks the cipher at two levels: on words in place against known answers, and on byte strings
 * with their packing, length and refusal of damaged input.
 */
#include "core/xxtea.h"

#include <gtest/gtest.h>

namespace {

using namespace kivra::Xxtea;

TEST(XxteaCipher, GivesThePublishedAnswers) {
  using Block = std::array<std::uint32_t, 2>;
  const std::tuple<Key, Block, Block> cases[] = {
      {{}, {}, {0x053704AB, 0x575D8C80}},
      {{0x08040201, 0x80402010, 0xF8FCFEFF, 0x80C0E0F0}, {}, {0xE28BE7D1, 0x8A7246C7}},
      {{0xB979379E, 0xE973979B, 0x9E3779B9, 0x5651696B}, {0xFFFFFFFF, 0xFFFFFFFF}, {0xA80EED67, 0xC53F97E8}},
  };
  for (const auto& [key, plain, enciphered] : cases) {
    Block block = plain;
    EncryptWords(block, key);
    EXPECT_EQ(block, enciphered);
    DecryptWords(block, key);
    EXPECT_EQ(block, plain);
  }
}

TEST(XxteaCipher, PacksLittleEndianWordsAndTheLength) {
  // "abcd" read as a little-endian word is 0x64636261, "e" is padded with zeros to 0x65, and the
  // last word holds the length, 5. The key is padded in the same way to four words.
  std::array<std::uint32_t, 3> words{0x64636261, 0x65, 5};
  EncryptWords(words, {0x79656B, 0, 0, 0});
  EXPECT_EQ(Encrypt("abcde", "key"), std::string_view(reinterpret_cast<const char*>(words.data()), sizeof words));
}

TEST(XxteaCipher, FramesEveryLengthAndRefusesBadFrames) {
  const std::string key = "longer than sixteen bytes";
  // Lengths 0 to 9 cover the empty text and every remainder of a four-byte word. The byte 0xE9
  // shows that the text need not be valid UTF-8.
  for (std::size_t size = 0; size < 10; ++size) {
    const std::string text(size, '\xE9');
    // Only the first 16 bytes of a key count, so the shortened key opens what the long one sealed.
    EXPECT_EQ(Decrypt(Encrypt(text, key), key.substr(0, 16)), text);
  }
  const std::string enciphered = Encrypt("some payload", key);
  EXPECT_FALSE(Decrypt(enciphered, "another key"));
  for (std::size_t size = 1; size < enciphered.size(); ++size) EXPECT_FALSE(Decrypt(enciphered.substr(0, size), key));
  EXPECT_FALSE(DecryptFromBase64("not Base64", key));
}

}  // namespace
