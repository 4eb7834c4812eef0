#pragma once

#include "net/wire.h"

namespace toehold {

/// One finisher of a race.
struct _Winners {
    std::string name;
    int characterid = 0; ///< index into `DATA::characters`
    net::Connection connection;
};

inline constexpr int podiumPlaces = 3;
/// Bytes. A name has fifteen characters at most, of up to four bytes each.
inline constexpr std::size_t longestPlayerName = 60;

} // namespace toehold
