#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// Bytes are held in `std::string`. Any thread may call these.
namespace engine::Crypto {

/// The standard alphabet with "=" padding, or the one for addresses and tokens ("-" and "_") without.
enum class Base64 { Standard, UrlSafe };

std::string ToBase64(std::string_view bytes, Base64 variant = Base64::Standard);
std::optional<std::string> FromBase64(std::string_view text, Base64 variant = Base64::Standard);
/// In lower case.
std::string ToHex(std::string_view bytes);

/// The 32 bytes of the digest.
std::string Sha256(std::string_view bytes);

/// From the system's secure source, so they do not follow the application's seed.
std::string RandomBytes(std::size_t count);
/// `length` characters, each drawn uniformly from `alphabet` by the secure source.
std::string RandomText(std::string_view alphabet, std::size_t length);
/// A random one such as "3f2504e0-4f89-41d3-9a0c-0305e82c3301".
std::string NewGuid();

/// Encrypts and authenticates. `context` is not stored, but must be the same when the bytes are decrypted.
/// The password is hashed once, not stretched: use it for the program's own secrets, not for ones that people choose.
std::string Encrypt(std::string_view bytes, std::string_view password, std::string_view context);
/// Nothing when the bytes were changed or cut, or the password or context differs.
std::optional<std::string> Decrypt(std::string_view sealed, std::string_view password, std::string_view context);

}  // namespace engine::Crypto
