#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// The Corrected Block TEA of Wheeler and Needham, as the servers' protocols use it. It hides a payload but does not
/// authenticate it. Any thread may call these.
namespace kivra::Xxtea {

using Key = std::array<std::uint32_t, 4>;

// The bare cipher, in place. Fewer than two words stay as they are.
void EncryptWords(std::span<std::uint32_t> words, const Key& key);
void DecryptWords(std::span<std::uint32_t> words, const Key& key);

/// Enciphers `bytes` as little-endian words followed by one word with their count. `key` is cut or padded with zeros to
/// 16 bytes. Empty input gives empty output.
std::string Encrypt(std::string_view bytes, std::string_view key);
/// Nothing when the result is not framed as `Encrypt` frames it, as with a wrong key.
std::optional<std::string> Decrypt(std::string_view enciphered, std::string_view key);

std::string EncryptToBase64(std::string_view bytes, std::string_view key);
std::optional<std::string> DecryptFromBase64(std::string_view text, std::string_view key);

}  // namespace kivra::Xxtea
