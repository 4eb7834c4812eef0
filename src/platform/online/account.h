#pragma once

#include "online/answer.h"

#include <filesystem>

namespace toehold {

class KeyPair;
class ServicesLink;

/// The player, as the services know them: whoever holds this installation's key file.
class Account {
public:
    /// The key file is made by the first sign-in.
    Account(ServicesLink& link, std::filesystem::path keyFile) : link_(link), keyFile_(std::move(keyFile)) {}

    /// Yields the user id. A call during an attempt joins it.
    Answer<std::string> signIn();
    /// Empty until the first sign-in.
    const std::string& userId() const { return userId_; }
    /// Whether the last attempt failed because the device had no room for the key file that a first sign-in makes.
    bool lacksRoom() const { return lacksRoom_; }

    /// A request in the player's name. Signs in first when there is no token, and again when it has expired.
    Answer<std::string> send(std::string method, std::string path, std::string json = {});

private:
    Answer<std::string> answerChallenge();
    KeyPair loadKey();

    ServicesLink& link_;
    std::filesystem::path keyFile_;
    std::optional<Answer<std::string>> attempt_;
    std::string userId_;
    std::string token_;
    bool lacksRoom_ = false;
};

} // namespace toehold
