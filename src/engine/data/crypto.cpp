#include "engine/data/crypto.h"

#include <fmt/format.h>
#include <sodium.h>

#include <array>
#include <stdexcept>

namespace engine::Crypto {
namespace {

constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
using Key = std::array<unsigned char, crypto_aead_xchacha20poly1305_ietf_KEYBYTES>;

const unsigned char* In(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

/// Does nothing after the first call.
void StartLibrary() {
  if (sodium_init() < 0) throw std::runtime_error("The system has no source of secure random numbers");
}

int SodiumVariant(Base64 variant) {
  return variant == Base64::Standard ? sodium_base64_VARIANT_ORIGINAL : sodium_base64_VARIANT_URLSAFE_NO_PADDING;
}

Key KeyOf(std::string_view password) {
  StartLibrary();
  Key key;
  crypto_generichash(key.data(), key.size(), In(password), password.size(), nullptr, 0);
  return key;
}

}  // namespace

std::string ToBase64(std::string_view bytes, Base64 variant) {
  std::string text(sodium_base64_encoded_len(bytes.size(), SodiumVariant(variant)), '\0');
  sodium_bin2base64(text.data(), text.size(), In(bytes), bytes.size(), SodiumVariant(variant));
  text.pop_back();
  return text;
}

std::optional<std::string> FromBase64(std::string_view text, Base64 variant) {
  if (text.empty()) return "";
  std::string bytes(text.size(), '\0');
  std::size_t size = 0;
  const int failed = sodium_base642bin(Out(bytes), bytes.size(), text.data(), text.size(), /*ignore=*/nullptr, &size,
                                       /*b64_end=*/nullptr, SodiumVariant(variant));
  if (failed) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

std::string ToHex(std::string_view bytes) {
  std::string text(bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(text.data(), text.size(), In(bytes), bytes.size());
  text.pop_back();
  return text;
}

std::string Sha256(std::string_view bytes) {
  std::string digest(crypto_hash_sha256_BYTES, '\0');
  crypto_hash_sha256(Out(digest), In(bytes), bytes.size());
  return digest;
}

std::string RandomBytes(std::size_t count) {
  StartLibrary();
  std::string bytes(count, '\0');
  randombytes_buf(bytes.data(), count);
  return bytes;
}

std::string RandomText(std::string_view alphabet, std::size_t length) {
  StartLibrary();
  std::string text(length, '\0');
  for (char& character : text) character = alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
  return text;
}

std::string NewGuid() {
  std::string bytes = RandomBytes(16);
  bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);  // Version 4: random.
  bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);  // The standard variant.
  const std::string hex = ToHex(bytes);
  return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4), hex.substr(16, 4),
                     hex.substr(20));
}

std::string Encrypt(std::string_view bytes, std::string_view password, std::string_view context) {
  const std::string nonce = RandomBytes(kNonceSize);
  std::string body(bytes.size() + kTagSize, '\0');
  crypto_aead_xchacha20poly1305_ietf_encrypt(Out(body), nullptr, In(bytes), bytes.size(), In(context), context.size(),
                                             nullptr, In(nonce), KeyOf(password).data());
  return nonce + body;
}

std::optional<std::string> Decrypt(std::string_view sealed, std::string_view password, std::string_view context) {
  if (sealed.size() < kNonceSize + kTagSize) return std::nullopt;
  const std::string_view nonce = sealed.substr(0, kNonceSize);
  const std::string_view body = sealed.substr(kNonceSize);
  std::string bytes(body.size() - kTagSize, '\0');
  const int forged =
      crypto_aead_xchacha20poly1305_ietf_decrypt(Out(bytes), nullptr, nullptr, In(body), body.size(), In(context),
                                                 context.size(), In(nonce), KeyOf(password).data());
  if (forged) return std::nullopt;
  return bytes;
}

}  // namespace engine::Crypto
