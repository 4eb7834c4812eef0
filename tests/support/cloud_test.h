/*
 * Runs the game's world against a services process and lets a test act on that process from
 * outside. boot() joins the two. The extra clients bypass the world and differ only in the key
 * they sign in with.
 */
#pragma once

#include "data/firebase_data_handler.h"
#include "data/pdata.h"
#include "signing/signing.h"
#include "support/online_test.h"
#include "support/services_client.h"
#include "ui/label.h"

namespace toehold {

class CloudTest : public OnlineTest {
protected:
    log::Recorder log;

    /// Starts the game's surviving services.
    void boot() {
        connect();
        world().spawn(Template::named("surviving_services"));
    }

    static FirebaseDataHandler& cloud() { return *FirebaseDataHandler::instance; }
    static bool isShown(std::string_view path) { return world().find(path)->isActive(); }
    static std::string textOf(std::string_view path) { return the<Label>(path).text; }

    /// The player of the game under test, seen from another device.
    ServicesClient self() { return signedIn(KeyPair::loadOrCreate(data.path() / "player.key")); }
    ServicesClient stranger() { return signedIn(KeyPair::generate()); }

private:
    // The client starts with a random key, so the wanted one must replace it before signIn() signs
    // with it.
    ServicesClient signedIn(const KeyPair& key) {
        ServicesClient client(services.start());
        client.key = key;
        client.signIn();
        return client;
    }
};

} // namespace toehold
