#pragma once

#include <cstdint>
#include <string_view>

namespace toehold::net {

/// What a client shows of its pass in its very first datagram, so that a server can ignore a stranger before it spends
/// anything on one. Only a digest: the pass itself follows in the hello, once the connection stands.
std::uint32_t proofOf(std::string_view pass);

} // namespace toehold::net
