#pragma once

#include "net/wire.h"
#include "scene/world.h"

#include <cstdlib>

namespace toehold {

/// Cuts an input into messages, each a length byte and then its bytes, and plays a frame after each. A component that
/// throws counts as a crash.
inline void playMessages(net::ByteView input, const std::function<void(net::Bytes)>& deliver) {
    constexpr int mostMessages = 24;
    for (int count = 0; count < mostMessages && !input.empty(); ++count) {
        const std::size_t length = std::min<std::size_t>(input[0], input.size() - 1);
        deliver({input.begin() + 1, input.begin() + 1 + static_cast<std::ptrdiff_t>(length)});
        input = input.subspan(1 + length);
        world().step(0.1f);
        if (world().faultCount() > 0) std::abort();
    }
}

} // namespace toehold
