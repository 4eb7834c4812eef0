#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// What the game and its services must agree on to trust each other. Keys, digests and signatures are hexadecimal text.
namespace toehold {

std::string toHex(std::string_view bytes);
std::optional<std::string> fromHex(std::string_view hex);

/// Unguessable text of 2 * bytes digits.
std::string randomHex(std::size_t bytes);

std::string digestOf(std::string_view bytes);
/// Empty when the file cannot be read.
std::string digestOfFile(const std::filesystem::path& file);

/// An Ed25519 key pair, kept in a file that only its owner can read.
class KeyPair {
public:
    static KeyPair generate();
    /// Throws std::runtime_error when the file holds no key.
    static KeyPair load(const std::filesystem::path& file);
    /// Makes the key when there is no file yet. A damaged file is an error: it may be all that is left of a player.
    static KeyPair loadOrCreate(const std::filesystem::path& file);

    const std::string& publicKey() const { return publicKey_; }
    std::string sign(std::string_view message) const;

private:
    explicit KeyPair(std::string_view seed);

    std::array<unsigned char, 64> secret_{};
    std::string publicKey_;
};

bool isSignedBy(std::string_view publicKey, std::string_view message, std::string_view signature);

std::string userIdOf(std::string_view publicKey);

/// What a player signs to answer a challenge; the prefix keeps the signature from being good for anything else.
std::string signInStatement(std::string_view challenge);

} // namespace toehold
