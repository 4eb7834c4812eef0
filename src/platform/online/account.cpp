/*
 * Proves who the player is by signing a challenge from the services with this installation's key,
 * and trades the proof for a token that goes with later requests. signIn() hands out one shared
 * attempt, which answerChallenge() carries out, and send() turns to it when the token is missing
 * or refused.
 */
#include "online/account.h"

#include "online/services_link.h"
#include "signing/signing.h"

#include <nlohmann/json.hpp>

#include <cerrno>

namespace toehold {

using nlohmann::json;

Answer<std::string> Account::signIn() {
    // A finished attempt is replaced even if it succeeded, because send() comes here for a new
    // token after a 401.
    if (!attempt_ || attempt_->isReady()) attempt_ = answerChallenge();
    return *attempt_;
}

Answer<std::string> Account::answerChallenge() {
    lacksRoom_ = false;
    // With nobody to sign in to, nothing is kept.
    if (!link_.exists()) throw RequestFailure("no services are set");
    // The key comes first: a device without room for it asks the services for nothing, however often it tries.
    const KeyPair key = loadKey();
    HttpRequest request{.method = "POST", .url = "/v1/challenges"};
    const auto offer = co_await link_.send(request);
    // Dereferencing a failed result throws its RequestFailure, which becomes the outcome of the
    // attempt.
    const std::string challenge = json::parse(*offer).at("challenge");

    json proof;
    proof["publicKey"] = key.publicKey();
    proof["challenge"] = challenge;
    proof["signature"] = key.sign(signInStatement(challenge));
    request.url = "/v1/sessions";
    request.json = proof.dump();
    const auto session = co_await link_.send(request);

    token_ = json::parse(*session).at("token");
    userId_ = userIdOf(key.publicKey());
    co_return userId_;
}

KeyPair Account::loadKey() {
    try {
        return KeyPair::loadOrCreate(keyFile_);
    } catch (const std::system_error& error) {
        lacksRoom_ = std::ranges::count(std::array{ENOSPC, EDQUOT, EFBIG}, error.code().value()) > 0;
        throw;
    }
}

Answer<std::string> Account::send(std::string method, std::string path, std::string body) {
    constexpr int unauthorized = 401;
    HttpRequest request{.method = std::move(method), .url = std::move(path), .token = token_, .json = std::move(body)};
    if (!token_.empty()) {
        const auto result = co_await link_.send(request);
        // A 401 falls through to a new sign-in and one more try; a second 401 goes back to the
        // caller.
        if (result.status != unauthorized) co_return result;
    }
    const auto user = co_await signIn();
    if (!user) co_return user;
    request.token = token_;
    co_return co_await link_.send(request);
}

} // namespace toehold
