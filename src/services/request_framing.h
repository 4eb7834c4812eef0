#pragma once

#include <cstddef>
#include <string_view>

namespace toehold::services {

/// Where the request at the front of a connection's input ends, told before the HTTP library reads it. The library
/// takes the first of two lengths and the length over chunks, so a proxy that reads a request otherwise could hide a
/// second request inside it: a request that gives its length twice, or two ways, is refused.
struct Framing {
    enum class Kind {
        Incomplete, ///< more is to come
        Whole,      ///< the request is the first `size` bytes
        Malformed,  ///< answer 400 and hang up
        TooLarge,   ///< answer 413 and hang up
    };

    Kind kind = Kind::Incomplete;
    /// Of a whole request; of an incomplete one, what the input must reach before it can be whole, or 0 while its head
    /// has not ended.
    std::size_t size = 0;
    const char* reason = ""; ///< why it is refused, in words for the client
};

/// Headers included, a request is at most `maxSize` bytes.
Framing frameOf(std::string_view input, std::size_t maxSize);

} // namespace toehold::services
