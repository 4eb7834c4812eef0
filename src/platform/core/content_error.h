#pragma once

#include <stdexcept>
#include <string>

namespace toehold {

/// A fault in a content file. Its text is one line that names the file and the place in it.
class ContentError : public std::runtime_error {
public:
    /// `place` is the file, then the path inside it where there is one.
    ContentError(const std::string& place, const std::string& problem) : std::runtime_error(place + ": " + problem) {}
};

} // namespace toehold
