#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace toehold {

/// Major, minor and patch number; versions compare in that order.
using Version = std::array<unsigned, 3>;

/// Reads exactly the form "1.12.0".
std::optional<Version> parseVersion(std::string_view text);

/// A published version of the game: a tar archive of its `bin` and `assets` folders.
struct Release {
    std::string version;
    std::int64_t size = 0; ///< bytes of the archive
    std::string digest;    ///< of the archive
    std::string signature; ///< of statement(), by the operator's release key

    /// Covers the version too, so that an old archive cannot be passed off as a new one.
    std::string statement() const;
};

} // namespace toehold
