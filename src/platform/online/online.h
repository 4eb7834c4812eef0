#pragma once

#include "online/account.h"
#include "online/advertising.h"
#include "online/consent.h"
#include "online/document_store.h"
#include "online/matchmaking.h"
#include "online/online_settings.h"
#include "online/services_link.h"
#include "online/updates.h"
#include "scene/world.h"

namespace toehold {

/// The game's clients of everything outside it. None blocks a frame, and answers arrive early in one.
class Online final : public System {
public:
    struct Setup {
        std::filesystem::path dataFolder;
        std::string services = {};                        ///< address; empty: as the settings say
        std::vector<std::string> ownServicesOptions = {}; ///< for the services that the game runs itself
    };

    /// Without services: every request fails at once. This is what a world gets that is given no other.
    Online() : Online(Setup{}) {}
    explicit Online(const Setup& setup);
    /// Gives writes that are under way a moment to arrive.
    ~Online() override;

    const OnlineSettings& settings() const { return settings_; }
    bool hasServices() const { return link_.exists(); }

    /// The body of a successful GET of a path on the services, or of a whole address.
    Answer<std::string> get(const std::string& pathOrUrl) { return link_.send({.url = pathOrUrl}); }

    Account& account() { return account_; }
    DocumentStore& documents() { return documents_; }
    Matchmaking& matchmaker() { return matchmaking_; }
    Updates& updates() { return updates_; }
    Advertising& advertising() { return advertising_; }
    Consent& consent() { return consent_; }

    /// Nothing changes after this in a frame, so whatever is sent now is whole.
    Event<> frameEnded;

    /// Whether an answer is awaited. A loop that runs faster than real time slows down while one is.
    bool isBusy() const { return link_.isBusy() || updates_.isBusy(); }

    void run(Phase phase) override;

private:
    OnlineSettings settings_;
    ServicesLink link_;
    Account account_;
    DocumentStore documents_;
    Matchmaking matchmaking_;
    Updates updates_;
    Advertising advertising_;
    Consent consent_;
};

inline Online& online() { return world().system<Online>(); }

/// Replaces this process with the newest installed update, when that is newer than the game that is running.
void handOverToUpdate(const std::filesystem::path& dataFolder, char** arguments);

} // namespace toehold
