/*
 * Enciphers byte strings by packing them into 32-bit words, adding their count and mixing the
 * block in passes. Deciphering undoes the passes in reverse and checks the count before cutting
 * the bytes to length. The Base64 pair wraps these two for text.
 */
#include "core/xxtea.h"

#include <algorithm>
#include <vector>

#include "engine/data/crypto.h"

namespace kivra::Xxtea {
namespace {

using Word = std::uint32_t;

constexpr Word kDelta = 0x9E3779B9;
constexpr std::size_t kWordSize = sizeof(Word);

// 2 words get 6 + 26 = 32 passes, and 53 or more get 6. The callers return early below 2 words, so
// this never divides by zero.
Word PassCount(std::size_t wordCount) { return static_cast<Word>(6 + 52 / wordCount); }

/// What one pass adds to the word at `index`, from its two neighbours around the ring.
Word Mix(std::span<const Word> words, std::size_t index, Word sum, const Key& key) {
  const Word before = words[(index + words.size() - 1) % words.size()];
  const Word after = words[(index + 1) % words.size()];
  const Word keyWord = key[(index ^ (sum >> 2)) & 3];
  return ((before >> 5 ^ after << 2) + (after >> 3 ^ before << 4)) ^ ((sum ^ after) + (keyWord ^ before));
}

std::size_t WordsFor(std::size_t byteCount) { return (byteCount + kWordSize - 1) / kWordSize; }

std::vector<Word> ToWords(std::string_view bytes) {
  std::vector<Word> words(WordsFor(bytes.size()));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Without the unsigned cast, a byte from 0x80 up could spread its sign into the higher bytes.
    words[i / kWordSize] |= Word{static_cast<unsigned char>(bytes[i])} << (i % kWordSize * 8);
  }
  return words;
}

std::string ToBytes(std::span<const Word> words, std::size_t count) {
  std::string bytes(count, '\0');
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(words[i / kWordSize] >> (i % kWordSize * 8));
  return bytes;
}

Key ToKey(std::string_view text) {
  Key key{};
  std::ranges::copy(ToWords(text.substr(0, sizeof key)), key.begin());
  return key;
}

}  // namespace

void EncryptWords(std::span<Word> words, const Key& key) {
  if (words.size() < 2) return;
  for (Word pass = 1; pass <= PassCount(words.size()); ++pass) {
    // Later words are mixed with neighbours already changed in this pass, so the order of the
    // words is part of the cipher. The product wraps modulo 2^32.
    for (std::size_t i = 0; i < words.size(); ++i) words[i] += Mix(words, i, pass * kDelta, key);
  }
}

void DecryptWords(std::span<Word> words, const Key& key) {
  if (words.size() < 2) return;
  for (Word pass = PassCount(words.size()); pass > 0; --pass) {
    // Goes from last to first, so that `Mix` sees the same neighbours as when enciphering and the
    // subtraction cancels the addition.
    for (std::size_t i = words.size(); i-- > 0;) words[i] -= Mix(words, i, pass * kDelta, key);
  }
}

std::string Encrypt(std::string_view bytes, std::string_view key) {
  if (bytes.empty()) return {};
  std::vector<Word> words = ToWords(bytes);
  // Five bytes fill two words and the count makes a third, so 12 bytes come out.
  words.push_back(static_cast<Word>(bytes.size()));
  EncryptWords(words, ToKey(key));
  return ToBytes(words, words.size() * kWordSize);
}

std::optional<std::string> Decrypt(std::string_view enciphered, std::string_view key) {
  if (enciphered.empty()) return "";
  if (enciphered.size() % kWordSize != 0 || enciphered.size() < 2 * kWordSize) return std::nullopt;
  std::vector<Word> words = ToWords(enciphered);
  DecryptWords(words, ToKey(key));
  const std::size_t byteCount = words.back();
  // With three words in all, a count from 5 to 8 passes and any other is refused.
  if (WordsFor(byteCount) != words.size() - 1) return std::nullopt;
  return ToBytes(words, byteCount);
}

std::string EncryptToBase64(std::string_view bytes, std::string_view key) {
  return engine::Crypto::ToBase64(Encrypt(bytes, key));
}

std::optional<std::string> DecryptFromBase64(std::string_view text, std::string_view key) {
  const std::optional<std::string> enciphered = engine::Crypto::FromBase64(text);
  return enciphered ? Decrypt(*enciphered, key) : std::nullopt;
}

}  // namespace kivra::Xxtea
