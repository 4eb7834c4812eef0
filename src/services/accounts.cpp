/*
 * Trades a signed challenge for a session, and a session's token for its user id. Challenges and
 * sessions are database rows with an expiry, and adding one first deletes the expired rows of its
 * table.
 */
#include "services/accounts.h"

#include "services/database.h"
#include "services/input.h"
#include "signing/signing.h"

namespace toehold::services {

std::string Accounts::newChallenge() {
    std::string challenge = randomHex(32);
    database_.execute("DELETE FROM challenges WHERE expires <= ?", {now_()});
    database_.execute("INSERT INTO challenges (challenge, expires) VALUES (?, ?)",
                      {challenge, now_() + inMilliseconds(challengeLife)});
    return challenge;
}

Accounts::Session Accounts::signIn(const std::string& publicKey, const std::string& challenge,
                                   const std::string& signature) {
    // Checked before the challenge is deleted, so a wrong signature does not use it up.
    if (!isSignedBy(publicKey, signInStatement(checkedName(challenge, "the challenge")), signature))
        throw Refusal(Status::Unauthorized, "the signature does not match the key");
    // The delete is both the test and the use: a count of 0 means that no valid row was left, so a
    // challenge can't work twice.
    if (database_.execute("DELETE FROM challenges WHERE challenge = ? AND expires > ?", {challenge, now_()}) == 0)
        throw Refusal(Status::Unauthorized, "the challenge is unknown, used or expired");

    // Only the token's digest is kept, so a copy of the database signs nobody in.
    Session session{userIdOf(publicKey), randomHex(32)};
    database_.execute("DELETE FROM sessions WHERE expires <= ?", {now_()});
    database_.execute("INSERT INTO sessions (token_digest, user_id, expires) VALUES (?, ?, ?)",
                      {digestOf(session.token), session.userId, now_() + inMilliseconds(tokenLife)});
    return session;
}

std::string Accounts::userOf(const std::string& token) {
    if (token.empty()) throw Refusal(Status::Unauthorized, "sign in first");
    // Tests the expiry too, since expired rows stay until the next sign-in. Looking a token up
    // does not extend its life.
    const auto user = database_.selectValue<std::string>(
        "SELECT user_id FROM sessions WHERE token_digest = ? AND expires > ?", {digestOf(token), now_()});
    if (!user) throw Refusal(Status::Unauthorized, "the token is unknown or expired");
    return *user;
}

} // namespace toehold::services
