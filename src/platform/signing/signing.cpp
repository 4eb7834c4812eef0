/*
 * Wraps libsodium for digests, random text and Ed25519 signatures, with hexadecimal text at the
 * interface and raw bytes within. A key file holds only the seed in hexadecimal, from which
 * KeyPair derives both halves of the pair. Functions that need the library started call
 * startSodium() first; sign() can rely on the constructor having done so.
 */
#include "signing/signing.h"

#include <sodium.h>

#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace toehold {

namespace {

constexpr std::size_t userIdDigits = 32;

void startSodium() {
    // Runs once, even with several threads. sodium_init gives 1 when the library was already
    // started, which is fine too.
    static const bool started = sodium_init() >= 0;
    if (!started) throw std::runtime_error("the cryptography library cannot start");
}

const unsigned char* bytesOf(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

template <std::size_t size> std::string hexOf(const std::array<unsigned char, size>& bytes) {
    return toHex({reinterpret_cast<const char*>(bytes.data()), size});
}

std::string randomBytes(std::size_t count) {
    startSodium();
    std::string bytes(count, '\0');
    randombytes_buf(bytes.data(), count);
    return bytes;
}

/// The file appears whole or not at all, and never replaces one that another process made meanwhile.
void createPrivateFile(const std::filesystem::path& file, const std::string& text) {
    const std::string draft = file.string() + "." + randomHex(4);
    // O_EXCL refuses a draft that already exists, and the mode keeps the file to its owner from
    // the start. The data is synced before link() gives it the real name. Finding that name taken
    // counts as success, because the caller then loads the file that is there.
    const int descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    const bool made = descriptor >= 0 && write(descriptor, text.data(), text.size()) == std::ssize(text) &&
                      fsync(descriptor) == 0 && (link(draft.c_str(), file.c_str()) == 0 || errno == EEXIST);
    // Kept now, since close and unlink may overwrite errno.
    const int error = errno;
    if (descriptor >= 0) close(descriptor);
    unlink(draft.c_str());
    if (!made) throw std::system_error(error, std::generic_category(), "cannot write " + file.string());
}

} // namespace

std::string toHex(std::string_view bytes) {
    std::string hex(bytes.size() * 2, '\0');
    // sodium_bin2hex also writes a closing zero, which lands on the string's own terminator; hence
    // the extra one in the size.
    sodium_bin2hex(hex.data(), hex.size() + 1, bytesOf(bytes), bytes.size());
    return hex;
}

std::optional<std::string> fromHex(std::string_view hex) {
    // An odd length fails: "abc" gets room for one byte, and the last digit doesn't fit. Empty
    // text yields an empty string rather than nullopt, so callers must check the size as well.
    std::string bytes(hex.size() / 2, '\0');
    if (!hex.empty() && sodium_hex2bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), hex.data(),
                                       hex.size(), nullptr, nullptr, nullptr) != 0)
        return std::nullopt;
    return bytes;
}

std::string randomHex(std::size_t bytes) { return toHex(randomBytes(bytes)); }

std::string digestOf(std::string_view bytes) {
    startSodium();
    std::array<unsigned char, crypto_generichash_BYTES> digest;
    crypto_generichash(digest.data(), digest.size(), bytesOf(bytes), bytes.size(), nullptr, 0);
    return hexOf(digest);
}

std::string digestOfFile(const std::filesystem::path& file) {
    startSodium();
    std::array<unsigned char, crypto_generichash_BYTES> digest;
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, digest.size());
    std::ifstream in(file, std::ios::binary);
    std::string block(1 << 16, '\0');
    // The last read usually falls short and fails, yet still delivers bytes: a file of 100000
    // gives 65536, then 34464. The result equals digestOf() of the same content.
    while (in.read(block.data(), std::ssize(block)) || in.gcount() > 0)
        crypto_generichash_update(&state, bytesOf(block), static_cast<std::size_t>(in.gcount()));
    crypto_generichash_final(&state, digest.data(), digest.size());
    // A file that didn't open, or broke off before its end, never reaches eof.
    return in.eof() ? hexOf(digest) : std::string();
}

KeyPair::KeyPair(std::string_view seed) {
    startSodium();
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> publicKey;
    // Reads crypto_sign_SEEDBYTES bytes whatever the length of seed, so generate() and load() must
    // supply exactly that many.
    crypto_sign_seed_keypair(publicKey.data(), secret_.data(), bytesOf(seed));
    publicKey_ = hexOf(publicKey);
}

KeyPair KeyPair::generate() { return KeyPair(randomBytes(crypto_sign_SEEDBYTES)); }

KeyPair KeyPair::load(const std::filesystem::path& file) {
    std::string text;
    // Reads a single word, so the closing newline is left out. A missing file leaves the text
    // empty, which fails the size check.
    std::ifstream(file) >> text;
    const auto seed = fromHex(text);
    if (!seed || seed->size() != crypto_sign_SEEDBYTES) throw std::runtime_error(file.string() + " holds no key");
    return KeyPair(*seed);
}

KeyPair KeyPair::loadOrCreate(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    if (!fs::exists(file)) createPrivateFile(file, randomHex(crypto_sign_SEEDBYTES) + '\n');
    // A key copied over from another device usually arrives readable by everyone.
    std::error_code readOnlyFolder;
    // The error is ignored, because a key that can't be tightened may still be readable.
    fs::permissions(file, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove, readOnlyFolder);
    return load(file);
}

std::string KeyPair::sign(std::string_view message) const {
    std::array<unsigned char, crypto_sign_BYTES> signature;
    crypto_sign_detached(signature.data(), nullptr, bytesOf(message), message.size(), secret_.data());
    return hexOf(signature);
}

bool isSignedBy(std::string_view publicKey, std::string_view message, std::string_view signature) {
    startSodium();
    const auto key = fromHex(publicKey), proof = fromHex(signature);
    // libsodium expects fixed sizes, so both are checked before it sees the bytes. Malformed text
    // gives false, not an exception.
    return key && key->size() == crypto_sign_PUBLICKEYBYTES && proof && proof->size() == crypto_sign_BYTES &&
           crypto_sign_verify_detached(bytesOf(*proof), bytesOf(message), message.size(), bytesOf(*key)) == 0;
}

std::string userIdOf(std::string_view publicKey) {
    // Digests the decoded bytes, so the case of the key's digits makes no difference. The 32
    // digits kept stand for 16 bytes.
    return digestOf(fromHex(publicKey).value_or("")).substr(0, userIdDigits);
}

// Release::statement() opens with a different line, so the two texts can never be equal.
std::string signInStatement(std::string_view challenge) { return "toehold sign-in\n" + std::string(challenge); }

} // namespace toehold
