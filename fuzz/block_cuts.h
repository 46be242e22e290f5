// Bytes handed to a reader in blocks, cut where the fuzz input says: the
// readers take any cut, so a cut anywhere must read as one block does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// Calls add with the blocks of `bytes` in turn, their lengths 1 to 64 as the
// bytes of `cuts` give them one after another (all of `bytes` in one block
// when `cuts` is empty).
template <class Add>
void InBlocks(std::string_view bytes, std::string_view cuts, Add add) {
  for (std::size_t at = 0, i = 0; at < bytes.size(); ++i) {
    const std::size_t length =
        cuts.empty() ? bytes.size() : 1 + std::uint8_t(cuts[i % cuts.size()]) % 64;
    add(bytes.substr(at, length));
    at += length;
  }
}

}  // namespace fuzz
