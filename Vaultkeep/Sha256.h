#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vaultkeep
{

// SHA-256 of a byte string, for values that may be compared but must not be readable.
std::array<std::uint8_t, 32> Sha256(std::string_view bytes);
// The digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

} // namespace vaultkeep
