/*
 * Runs the services' HTTP interface against real databases and checks replies, stored documents
 * and what reaches the log. Every test runs once on SQLite and once on PostgreSQL. Clients talk to
 * an instance over its port: one made directly has no session until it signs in, while newPlayer
 * gives one that can upload at once. Time moves when a test calls pass, so expiry can be checked
 * to the millisecond.
 */
#include "services_test.h"

#include "core/assets.h"
#include "core/log.h"

namespace toehold::services {

INSTANTIATE_TEST_SUITE_P(On, Services, testing::Values("SQLite", "PostgreSQL"), [](auto& info) { return info.param; });

namespace {

using testing::ElementsAre;

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    while (times-- > 0) text += piece;
    return text;
}

// Any player may read this document, but writing or deleting it is refused with 403.
const std::string settingsPath = "/v1/documents/GameSettings/setting";

TEST_P(Services, SignInTakesAFreshChallengeSignedByTheKey) {
    ServicesClient player(instance.server.port());
    const auto signIn = [&](const Json& proof) { return player.send("POST", "/v1/sessions", proof.dump()); };

    Json forged = player.proof();
    // The signature was made with the player's key, so it doesn't match the public key now beside
    // it.
    forged["publicKey"] = KeyPair::generate().publicKey();
    EXPECT_EQ(signIn(forged).status, 401);

    // Correctly signed, but over a challenge that the services never gave out.
    const Json madeUp{{"publicKey", player.key.publicKey()},
                      {"challenge", "00"},
                      {"signature", player.key.sign(signInStatement("00"))}};
    EXPECT_EQ(signIn(madeUp).status, 401);

    const Json stale = player.proof();
    // Exactly at the end of its life a challenge is already too old. The session token below
    // follows the same rule: good one millisecond before its end, refused at it.
    pass(Accounts::challengeLife);
    EXPECT_EQ(signIn(stale).status, 401);

    const Json proof = player.proof();
    const auto session = signIn(proof);
    EXPECT_EQ(session.json["userId"], player.id());
    EXPECT_EQ(signIn(proof).status, 401) << "a replay";

    player.token = session.json["token"];
    // The sign-ins refused above left no session, so the table has a single row. It must hold
    // something other than the token itself.
    EXPECT_NE(instance.database.selectValue<std::string>("SELECT token_digest FROM sessions"), player.token);
    pass(Accounts::tokenLife - 1ms);
    EXPECT_EQ(player.upload({{"Coin", 1}}), 200);
    pass(1ms);
    EXPECT_EQ(player.upload({{"Coin", 2}}), 401);
}

TEST_P(Services, DocumentsAreWrittenWholeAndOnlyByTheirOwner) {
    ServicesClient owner = newPlayer(), other = newPlayer();
    EXPECT_EQ(owner.profile(), nullptr);

    // The quote, bracket, dashes and question mark all mean something in SQL. They must come back
    // unchanged as plain text.
    const Json first{{"username", "Zoë'); --?"}, {"Coin", -5}};
    ASSERT_EQ(owner.upload(first), 200);
    EXPECT_EQ(other.send("PUT", owner.profilePath(), "{}").status, 403);
    EXPECT_EQ(other.send("DELETE", owner.profilePath()).status, 403);
    EXPECT_EQ(other.send("GET", owner.profilePath()).json["document"], first);

    ASSERT_EQ(owner.upload({{"Coin", 7}}), 200);
    // The username from the first upload is gone: a write replaces the document and doesn't merge
    // into it.
    EXPECT_EQ(owner.profile(), Json({{"Coin", 7}}));
    EXPECT_EQ(owner.send("DELETE", owner.profilePath()).status, 200);
    EXPECT_EQ(owner.profile(), nullptr);
}

TEST_P(Services, AWriteThatArrivesLateDoesNotUndoTheNextOne) {
    ServicesClient player = newPlayer();
    const auto coinsAfter = [&](char sender, int count) {
        // A stamp is sixteen characters for the sender and a count padded to sixteen digits.
        const std::string path = fmt::format("{}?stamp={}{:016}", player.profilePath(), std::string(16, sender), count);
        EXPECT_EQ(player.send("PUT", path, Json{{"Coin", count}}.dump()).status, 200);
        return player.profile()["Coin"];
    };
    EXPECT_EQ(coinsAfter('b', 10), 10);
    // The late write is answered with 200 all the same, but the 10 stays.
    EXPECT_EQ(coinsAfter('b', 9), 10);
    EXPECT_EQ(coinsAfter('b', 11), 11);
    // Both the sender and the count are lower than those stored, yet the write is taken: counts
    // are compared only within one sender.
    EXPECT_EQ(coinsAfter('a', 1), 1) << "the next run of the game counts from the start";
}

TEST_P(Services, QueriesFilterOrderAndLimit) {
    const auto profile = [](const char* name, int version, int time, int wins) {
        return Json{{"username", name}, {"lbversion", version}, {"speedrun", time}, {"multiplayerwin", wins}};
    };
    // The last profile has none of the number fields, so it shows how a query treats a document
    // that lacks what it asks for.
    for (const Json& each : {profile("slow", 0, 1000, 10), profile("never", 0, 0, 9), profile("old", 1, 5, 100),
                             profile("quick", 0, 95, 0), Json{{"username", "bare"}}})
        ASSERT_EQ(newPlayer().upload(each), 200);

    const auto namesIn = [&](const char* query) {
        std::vector<std::string> names;
        const Json reply = newPlayer().send("POST", "/v1/queries/users2", query).json;
        for (const Json& document : reply.at("documents")) names.push_back(document["username"]);
        return names;
    };
    // "never" falls out with a speedrun of 0, "old" with version 1, and "bare" has neither field.
    // The rest come in rising order, 95 before 1000.
    EXPECT_THAT(namesIn(R"({"where": [{"field": "speedrun", "is": ">", "value": 0},
                                      {"field": "lbversion", "is": "==", "value": 0}],
                            "orderBy": "speedrun", "limit": 50})"),
                ElementsAre("quick", "slow"));
    EXPECT_THAT(namesIn(R"({"orderBy": "multiplayerwin", "descending": true, "limit": 3})"),
                ElementsAre("old", "slow", "never"));
}

TEST_P(Services, BadInputIsRefusedWithAReasonAndChangesNothing) {
    ServicesClient player = newPlayer();
    const Json profile{{"Coin", 5}};
    ASSERT_EQ(player.upload(profile), 200);
    const std::string own = player.profilePath(), query = "/v1/queries/users2", token = player.token;
    const log::Recorder log;

    // A case without a token uses the player's own, while an empty string is sent as given; that
    // is why the field is optional. Some values sit just past a limit: 2147483648 is one more than
    // a signed 32-bit number holds, and a 61-byte name is one byte longer than the name in
    // fullestProfile.
    const struct {
        int status;
        std::string method, path, body = {};
        std::optional<std::string> token = {};
    } cases[] = {
        {400, "PUT", own, "{\"Coin\": 1"},
        {400, "PUT", own, ""},
        {400, "PUT", own, "[]"},
        {400, "PUT", own + "?stamp=%00", "{}"},
        {400, "PUT", own, "{\"username\": \"\xff\"}"},
        {400, "PUT", own, R"({"Coin": "many"})"},
        {400, "PUT", own, R"({"Coin": 1.5})"},
        {400, "PUT", own, R"({"Coin": 2147483648})"},
        {400, "PUT", own, R"({"Coin": 18446744073709551615})"},
        {400, "PUT", own, R"({"username": 7})"},
        {400, "PUT", own, Json{{"username", std::string(61, 'x')}}.dump()},
        {400, "PUT", own, "{\"deep\": " + std::string(7000, '[') + std::string(7000, ']') + "}"},
        {400, "PUT", own, R"({"Coin = 1; DROP TABLE profiles; --": 1})"},
        {400, "PUT", own, R"({"Coin": 1, "hat": true})"},
        {400, "PUT", own, Json{{"Coin", 1}, {"padding", std::string(15'000, 'x')}}.dump()},
        {413, "PUT", own, Json{{"url", std::string(Api::maxBodySize, 'x')}}.dump()},
        {413, "PUT", own, std::string(2'000'000, ' ')},
        {401, "PUT", own, "{}", ""},
        {401, "DELETE", own, "", "' OR '1'='1"},
        {401, "GET", own, "", randomHex(32)},
        {403, "PUT", settingsPath, R"({"Maintenance": true})"},
        {403, "DELETE", settingsPath},
        {400, "GET", "/v1/documents/users2/x'%20OR%20'1'='1"},
        {400, "DELETE", "/v1/documents/users2/.."},
        {400, "GET", "/v1/documents/users2/a%00b"},
        {404, "GET", "/v1/documents/users2/..%2F..%2Fetc%2Fpasswd"},
        {404, "GET", "/v1/documents/sessions/a"},
        {404, "GET", "/v1/release/" + digestOf("")},
        {400, "POST", query, R"({"orderBy": "speedrun; DELETE FROM profiles", "limit": 5})"},
        {400, "POST", query, R"({"orderBy": "Coin", "limit": 5})"},
        {400, "POST", query, R"({"orderBy": "multiplayerwin", "descending": true, "limit": 1000000})"},
        {400, "POST", query, R"({"orderBy": "multiplayerwin", "descending": true, "limit": 5, "where": [7]})"},
        {400, "POST", query, R"({"orderBy": "multiplayerwin", "descending": true, "limit": 5,
                                 "where": [{"field": "1=1 OR id", "is": ">", "value": 0}]})"},
        {400, "POST", "/v1/sessions", R"({"publicKey": 1})"},
        {401, "POST", "/v1/sessions", R"({"publicKey": "zz", "challenge": "a", "signature": ""})"},
        {404, "POST", "/v1/tickets", R"({"environment": "production", "queue": "mine"})"},
        {400, "PATCH", own, "{}"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.method + ' ' + each.path + ' ' + each.body.substr(0, 100));
        // A new connection for each case keeps whatever a refusal does to one from touching the
        // next.
        player.connectTo(instance.server.port());
        player.token = each.token.value_or(token);
        auto reply = player.send(each.method, each.path, each.body);
        EXPECT_EQ(reply.status, each.status);
        EXPECT_TRUE(reply.json.contains("error"));
    }

    // The loop leaves the client with the last case's connection and token, so a newly signed-in
    // one reads back the documents.
    player = playerAt(instance.server.port());
    EXPECT_EQ(player.send("GET", own).json["document"], profile);
    EXPECT_EQ(player.send("GET", settingsPath).json["document"], Json({{"Maintenance", false}}));
    // No refusal, whichever part of the request it concerned, may write the session token to the
    // log.
    EXPECT_EQ(log.count(token), 0);
}

/// The fullest profile that this game writes, with the longest texts in the characters of most bytes.
Json fullestProfile() {
    // The last argument lets the parser skip comments in the JSON.
    const Json configuration = Json::parse(readFile(assetPath("DATA.json")), nullptr, true, true);
    std::string characters, achievements;
    for (std::size_t id = 0; id < configuration.at("characters").size(); ++id) characters += std::to_string(id) + '_';
    for (const Json& achievement : configuration.at("achievements"))
        achievements += achievement.at("id").get<std::string>() + '_';
    // Fifteen characters of four bytes make 60 bytes. The url below has 120 characters, 13 of
    // which are its fixed beginning.
    Json profile{{"username", repeated("\U0001F9D7", 15)}, // a person climbing, 4 bytes
                 {"url", "youtube.com/@" + repeated("\U0001F9D7", 120 - 13)},
                 {"CharacterString", characters},
                 {"AchievementString", achievements}};
    // The lowest 32-bit number, -2147483648, is also the longest when written out, at 11
    // characters.
    for (const char* field : {"win", "multiplayerwin", "character", "speedrun", "achievement", "lbversion", "Coin",
                              "Fallinwater", "Jumpingg", "LedgeGrab", "TotalFeetDitance"})
        profile[field] = std::numeric_limits<std::int32_t>::min();
    profile["multiplayerwin"] = profile["speedrun"] = 1;
    return profile;
}

/// The longest run of `piece` that the services take as `field` of `profile`.
std::string longestTaken(ServicesClient& player, Json profile, const char* field, const std::string& piece) {
    // Halves the gap between a count known to be taken and one known to be refused. Zero pieces
    // are assumed to be taken, and maxBodySize pieces can't fit in a body. The search relies on
    // every count below a taken one being taken too.
    std::size_t taken = 0, refused = Api::maxBodySize;
    // If 15 were the most taken and 64 the first refused, the tries would be 32, 16, 8, 12, 14 and
    // 15, ending with 15 and 16 side by side.
    while (refused - taken > 1) {
        const std::size_t count = (taken + refused) / 2;
        profile[field] = repeated(piece, count);
        (player.upload(profile) == 200 ? taken : refused) = count;
    }
    return repeated(piece, taken);
}

TEST_P(Services, PaddedProfilesKeepALeaderboardSmall) {
    // Each text as long as the services take it, in what takes the most room: characters of four bytes, or quotes,
    // which are stored escaped.
    Json padded = fullestProfile();
    ServicesClient first = newPlayer();
    for (const char* field : {"username", "url", "CharacterString", "AchievementString"}) {
        std::string longest;
        for (const char* piece : {"\U0001F9D7", "\""}) {
            std::string text = longestTaken(first, padded, field, piece);
            // Compares the sizes as written in JSON, where a quote becomes two bytes. Raw lengths
            // would not show which text takes more room in a reply.
            if (Json(text).dump().size() > Json(longest).dump().size()) longest = std::move(text);
        }
        // Each filled field stays in place while the next is searched, so a limit on the whole
        // profile is felt as well as one on a single field.
        padded[field] = longest;
    }
    ASSERT_EQ(first.upload(padded), 200);
    const auto playerAt = [&](const char* from) { // so that no address runs out of requests
        ServicesClient player(instance.server.port(), from);
        player.signIn();
        return player;
    };
    // These 49 and the first player make the 50 that the board returns.
    for (int player = 1; player < 50; ++player) ASSERT_EQ(playerAt("127.0.0.2").upload(padded), 200);

    const auto board =
        playerAt("127.0.0.3")
            .send("POST", "/v1/queries/users2", R"({"orderBy": "multiplayerwin", "descending": true, "limit": 50})");
    ASSERT_EQ(board.json["documents"].size(), 50u);
    // Fifty profiles in less than 100,000 bytes leaves each under 2,000 on average, however it is
    // padded.
    EXPECT_LT(board.json.dump().size(), 100'000u) << padded.dump();
}

TEST_P(Services, TheGamesFullestProfileIsTaken) {
    ServicesClient player = newPlayer();
    ASSERT_EQ(player.upload(fullestProfile()), 200);
    EXPECT_EQ(player.profile(), fullestProfile());
}

TEST_P(Services, ANameHoldsNothingThatGarblesWhatStandsBesideIt) {
    ServicesClient player = newPlayer();
    // Letters written from right to left are fine, and so is an empty name. What is refused below
    // are characters that can't be seen themselves.
    for (const char* name : {"Zoë", "\u05E9\u05DC\u05D5\u05DD", ""})
        EXPECT_EQ(player.upload({{"username", name}}), 200) << name;
    // One of each kind that a line can't show; the shown-text rule's own test holds the full list.
    for (const std::string& name : {std::string("Ann\0e", 5), std::string("Ann\u0085"), std::string("\u202Enna"),
                                    std::string("\u200FAnn"), std::string("Ann\u061C")})
        EXPECT_EQ(player.upload({{"username", name}}), 400) << name;
    EXPECT_EQ(player.upload({{"url", "youtube.com/@ann\n"}}), 400) << "nor any text a control character";
    // The empty name was the last one taken, so none of the refused writes left a trace.
    EXPECT_EQ(player.profile(), Json({{"username", ""}}));
}

TEST_P(Services, TellsTheTime) {
    // This client never signs in, so the time is given without a token. The fraction is written
    // with three digits and the zone as an offset.
    EXPECT_EQ(ServicesClient(instance.server.port()).send("GET", "/api/ip").json["datetime"],
              "2024-02-29T23:59:59.250+00:00");
}

TEST_P(Services, TwoInstancesShareOneDatabase) {
    // Both instances use the same database and clock but listen on their own ports.
    const Instance second(address, clock);
    ServicesClient player(instance.server.port());
    // The challenge comes from the first instance, is redeemed at the second, and the token then
    // works at the first. Neither may therefore keep challenges or sessions just in its own
    // memory.
    const Json proof = player.proof();
    player.connectTo(second.server.port());
    player.token = player.send("POST", "/v1/sessions", proof.dump()).json.at("token");
    player.connectTo(instance.server.port());
    ASSERT_EQ(player.upload({{"Coin", 3}}), 200);
    player.connectTo(second.server.port());
    EXPECT_EQ(player.profile()["Coin"], 3);

    // The threads join when this vector is destroyed at the end of the test. It must stay declared
    // after `second`, so that they finish before that instance goes away.
    std::vector<std::jthread> crowd;
    for (int i = 0; i < 8; ++i)
        crowd.emplace_back([port = (i % 2 ? second : instance).server.port()] {
            // Each thread writes as its own player, so its last count must be 10 whatever the
            // others do at the same time.
            ServicesClient writer = playerAt(port);
            for (int coins = 1; coins <= 10; ++coins) EXPECT_EQ(writer.upload({{"Coin", coins}}), 200);
            EXPECT_EQ(writer.profile()["Coin"], 10);
        });
}

TEST_P(Services, AreUnavailableWhileTheDatabaseIsAndThenCarryOn) {
    ServicesClient player = newPlayer();
    ASSERT_EQ(player.upload({{"Coin", 3}}), 200);
    const log::Recorder log;
    // A PostgreSQL server can be stopped outright. SQLite has no server, so its settings table is
    // renamed out of reach, and /health has to notice that too.
    if (postgres) postgres->stop();
    else instance.database.execute("ALTER TABLE settings RENAME TO away");
    EXPECT_EQ(player.send("GET", "/health").status, 503);
    EXPECT_EQ(player.send("GET", settingsPath).status, 503);
    // A failed query may be logged, but not with the digest that stands for the player's session.
    EXPECT_EQ(log.count(digestOf(player.token)), 0);

    if (postgres) postgres->start();
    else instance.database.execute("ALTER TABLE away RENAME TO settings");
    EXPECT_EQ(player.send("GET", "/health").status, 200);
    // The same client goes on with the token it had, so the session and the profile both outlast
    // the outage.
    EXPECT_EQ(player.profile()["Coin"], 3);
}

} // namespace
} // namespace toehold::services
