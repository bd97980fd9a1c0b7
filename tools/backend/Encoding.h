#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Byte and text helpers of the backend's tokens, over libsodium.
namespace backend
{

/// Standard base64 with padding.
std::string Base64(std::span<const uint8_t> a_bytes);
/// URL-safe base64 without padding, as a JWT writes its parts.
std::string Base64Url(std::span<const uint8_t> a_bytes);
/// Accepts URL-safe base64 with or without padding; none for anything else.
std::optional<std::vector<uint8_t>> DecodeBase64Url(const std::string& a_text);

/// Cryptographically random bytes.
std::vector<uint8_t> RandomBytes(size_t a_count);
/// A fresh random guid in the 8-4-4-4-12 hexadecimal form.
std::string RandomGuid();

/// The key=value pairs of a form body or a query, joined with "&", each side percent-decoded ("+" reads as a space).
/// A later key replaces an earlier one.
std::map<std::string, std::string> ParseFormBody(const std::string& a_body);

} // namespace backend
