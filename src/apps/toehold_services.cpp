/*
 * Runs the online services over one database, or carries out a single administrative subcommand
 * and ends. The options are bound to locals of main, and the lambda given to runProgram turns them
 * into settings and then branches. Making a release key needs no database, serving creates its
 * schema, and the other subcommands accept only a database that already holds the tables. The
 * maintenance and release helpers report their outcome on standard output.
 */
#include "core/assets.h"
#include "core/log.h"
#include "core/program.h"
#include "services/database.h"
#include "services/documents.h"
#include "services/peer_limits.h"
#include "services/releases.h"
#include "services/schema.h"
#include "services/serve.h"
#include "signing/signing.h"

#include <fmt/format.h>

#include <iostream>

using namespace toehold;
using namespace toehold::services;

namespace {

// Splits at the last colon, so a host with colons of its own keeps them: "[::1]:8700" gives the
// host "[::1]" and the port 8700. An empty host, a missing colon, or a port that isn't a number
// from 0 to 65535 is refused as a usage error.
void readListenAddress(const std::string& text, ServeOptions& options) {
    const std::size_t colon = text.rfind(':');
    if (colon == 0 || colon == std::string::npos || !CLI::detail::lexical_cast(text.substr(colon + 1), options.port) ||
        options.port < 0 || options.port > 65535)
        throw CLI::ValidationError("--listen", "must be HOST:PORT");
    options.host = text.substr(0, colon);
}

// The try spans the whole body, so failing to open the database counts the same as failing to
// write to it. Errors of other types pass through to the caller. The trial connection is gone by
// the time main opens its own.
bool canBeWritten(const std::string& sqliteAddress) try {
    Database database(sqliteAddress);
    database.execute("PRAGMA user_version = 0"); // a write that changes nothing
    return true;
} catch (const DatabaseError& error) {
    log::error("the database can't be written, so this run keeps its data in memory: {}", error.what());
    return false;
}

// An empty state only asks. Otherwise main's IsMember check has let through just "on" and "off";
// here any word but "on" would count as off. Nothing is written when the state is already the one
// asked for.
void changeMaintenance(Documents documents, const std::string& state) {
    const bool was = documents.maintenance();
    if (state.empty()) {
        std::cout << "maintenance is " << (was ? "on" : "off") << '\n';
        return;
    }
    const bool on = state == "on";
    if (was == on) {
        std::cout << "maintenance was " << state << " already\n";
        return;
    }
    documents.setMaintenance(on);
    std::cout << "maintenance is now " << state << ": games that start from now on "
              << (on ? "show the race as closed" : "open the race") << '\n';
}

void publishRelease(Releases releases, const std::string& version, const std::filesystem::path& archive,
                    const KeyPair& key) {
    // Read before publish puts the new release in its place, so that the message can name the one
    // it replaced. Empty when there was none.
    const std::optional<Release> earlier = releases.latest();
    const Release release = releases.publish(version, archive, key);
    std::cout << fmt::format("published {}, {} bytes, digest {}", release.version, release.size, release.digest);
    if (earlier) std::cout << ", in place of " << earlier->version;
    std::cout << '\n';
}

void withdrawRelease(Releases releases) {
    // Read first, because the message needs the version after it has been withdrawn. The
    // withdrawal runs even when nothing was on offer.
    const std::optional<Release> withdrawn = releases.latest();
    releases.withdraw();
    if (withdrawn) std::cout << "withdrew " << withdrawn->version << ": games are offered no update\n";
    else std::cout << "no release was on offer, and none is\n";
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Toehold's online services: sign-in, documents, time, updates and matchmaking.", "toehold-services"};
    // With fallthrough, options of the main command may also follow a subcommand, as in "publish
    // 1.2.0 game.tar --key k --db sqlite:x". Subcommands inherit it when they are added, so it
    // must be set before them. Giving no subcommand means serving.
    app.fallthrough()->require_subcommand(0, 1);

    std::string address, listen = "127.0.0.1:8700", matchHost;
    int clockOffset = 0;
    bool orInMemory = false;
    ServeOptions options;
    Matchmaker::Settings& matches = options.matchmaking;
    // Assigned before parsing, so it stands as the default unless --server-program overwrites it.
    matches.program = programFolder() / "toehold-server";
    app.add_option("--db", address,
                   "sqlite:PATH, or postgresql://... or key=value; the subcommands open only one that exists")
        ->envname("TOEHOLD_DB");
    app.add_option("--listen", listen, "HOST:PORT; port 0 takes any free one")->capture_default_str();
    app.add_option("--proxy", options.limits.proxies,
                   "the address of a proxy in front, which limits each client itself; may be repeated")
        ->check(CLI::Validator(
            [](const std::string& text) { return canonicalAddress(text).empty() ? "must be an IP address" : ""; },
            "ADDRESS"))
        ->allow_extra_args(false);
    app.add_option("--max-servers", matches.maxServers, "match servers that this instance runs at once")
        ->check(CLI::Range(0, 400))
        ->capture_default_str();
    app.add_option("--match-address", matches.address, "where players reach them [where they reach the services]");
    app.add_option("--match-listen", matchHost, "the host that they listen on [that of --listen]");
    app.add_option("--first-match-port", matches.firstPort, "of their UDP ports, in a row [any free ports]")
        ->check(CLI::Range(0, 65000));
    app.add_option("--server-program", matches.program, "the match server [toehold-server beside this program]");
    // Each use of the flag takes one value. Without allow_extra_args(false), a repeatable option
    // would go on collecting the words after it.
    app.add_option("--server-option", matches.options, "passed on to every match server; may be repeated")
        ->allow_extra_args(false);
    app.add_option("--clock-offset", clockOffset, "seconds added to the time, for trying out the daily reward");
    app.add_flag("--or-in-memory", orInMemory, "start empty and keep nothing when the SQLite file can't be written");
    app.add_flag("--managed", options.managed, "print \"listening PORT\", and end when standard input ends");

    std::string state, version;
    // keyFile serves both release-key and publish, which can't clash because at most one
    // subcommand is accepted.
    std::filesystem::path keyFile, archive;
    auto* maintenance = app.add_subcommand(
        "maintenance", "Close or open the race for players who start the game; without on or off, tell which it is.");
    maintenance->add_option("state", state)->check(CLI::IsMember({"on", "off"}));
    auto* releaseKey = app.add_subcommand("release-key", "Make the release key if need be, and print its public half.");
    releaseKey->add_option("file", keyFile)->required();
    auto* publish = app.add_subcommand("publish", "Sign a release and offer it to the players.");
    publish->add_option("version", version, "such as 1.2.0")->required();
    publish->add_option("archive", archive, "a tar archive of bin/ and assets/")->required();
    publish->add_option("--key", keyFile, "the release key's file")->required();
    auto* withdraw = app.add_subcommand("withdraw", "Stop offering the release.");

    return runProgram(app, argc, argv, [&] {
        // Must come before the next line, which falls back on the host that this fills in. It also
        // runs for the subcommands, so a malformed --listen stops those too.
        readListenAddress(listen, options);
        matches.listenHost = matchHost.empty() ? options.host : matchHost;
        options.clock = systemClock(std::chrono::seconds(clockOffset));

        if (*releaseKey) {
            std::cout << KeyPair::loadOrCreate(keyFile).publicKey() << '\n';
            return 0;
        }
        // Checked by hand instead of marking the option as required, because release-key has to
        // work without a database.
        if (address.empty()) throw CLI::RequiredError("--db");
        if (!*maintenance && !*publish && !*withdraw) {
            // The trial write is made only for an SQLite address with --or-in-memory. In the other
            // cases a database that can't be opened fails on the next line and ends the run.
            // Replacing the address lets both kinds of run share the code below.
            if (orInMemory && address.starts_with("sqlite:") && !canBeWritten(address)) address = Database::inMemory;
            Database database(address);
            // Runs at each start, before serve, so a new database has its tables by the time
            // requests arrive.
            createSchema(database);
            serve(database, options);
            return 0;
        }

        // A mistyped --db must not leave the host believing that players see a change.
        Database database(address, Database::Opening::onlyExisting);
        // Opening proves only that a database exists. This also turns away one that the services
        // were never started on.
        if (!holdsSchema(database))
            throw std::runtime_error("the database holds no instance's tables: give the --db of your instance, or "
                                     "start toehold-services on it once first");
        if (*maintenance) changeMaintenance(Documents(database), state);
        else if (*publish) publishRelease(Releases(database), version, archive, KeyPair::load(keyFile));
        else withdrawRelease(Releases(database));
        return 0;
    });
}
