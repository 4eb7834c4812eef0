#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace toehold {

/// Everything in the store at one moment.
struct Snapshot {
    using Value = std::variant<int, float, std::string>;

    std::map<std::string, Value, std::less<>> values;
    std::int64_t generation = 0; ///< counts commits, so that the newer of two files can be told
};

} // namespace toehold
