#pragma once

#include "services/clock.h"

#include <string>

namespace toehold::services {

class Database;

/// Sign-in without passwords: a player is whoever can sign a fresh challenge with the key behind their user id.
class Accounts {
public:
    static constexpr std::chrono::seconds challengeLife{60};
    static constexpr std::chrono::seconds tokenLife{3600};

    struct Session {
        std::string userId;
        std::string token;
    };

    Accounts(Database& database, Clock now) : database_(database), now_(std::move(now)) {}

    /// Good for one sign-in.
    std::string newChallenge();
    Session signIn(const std::string& publicKey, const std::string& challenge, const std::string& signature);
    /// Refuses a token that is missing, unknown or expired.
    std::string userOf(const std::string& token);

private:
    Database& database_;
    Clock now_;
};

} // namespace toehold::services
