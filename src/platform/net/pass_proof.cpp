/*
 * Reads the first eight hex digits of the pass's digest as 32 bits.
 */
#include "net/pass_proof.h"

#include "signing/signing.h"

namespace toehold::net {

std::uint32_t proofOf(std::string_view pass) {
    return static_cast<std::uint32_t>(std::stoul(digestOf(pass).substr(0, 8), nullptr, 16));
}

} // namespace toehold::net
