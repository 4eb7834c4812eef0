#pragma once

#include <filesystem>
#include <string>

namespace toehold::services {

/// Unpacks the archive aside and makes sure that a game could install it and then go on taking updates: its programs
/// start, it has its assets, and the releaseKey that it carries is `publicKey`, the half of the key that signs it.
/// Throws std::runtime_error that says what is wrong. Slow: it unpacks the whole archive.
void checkRelease(const std::filesystem::path& archive, const std::string& publicKey);

} // namespace toehold::services
