/*
 * Takes one player through an online race by way of the game's own touch controls and keys, in
 * steps that each block until the game shows their result. The constructor restarts the game on a
 * prepared profile, and the match steps then build on each other: queue, awaitMap, awaitStart,
 * climb, finish, awaitPodium. Waits run in real time, as the server and the other players live in
 * processes of their own. `obey` turns a step's name into a call, which lets a conductor give
 * orders as text.
 */
#include "playtest/race/racer.h"

#include "data/pdata.h"
#include "level/objects/bounce_object_script.h"
#include "multiplayer/multiplayer_handler.h"
#include "multiplayer/network_player.h"
#include "net/network_manager.h"
#include "playtest/online_visit.h"
#include "ui/button.h"
#include "ui/label.h"

namespace toehold::playtest {

namespace {

constexpr float longestWait = 180; // seconds; the others may be slow on a busy machine

// Also false when there is no handler, so on its own it can't tell a finished match from one that
// has not begun.
bool isRacing() { return MultiplayerHandler::instance && !MultiplayerHandler::instance->gamefinished; }

// One decimal each, in the order in which the world lists the pads: forces of 12 and 7.5 give
// "12.0 7.5 ".
std::string padForces() {
    std::string forces;
    for (const BounceObjectScript* pad : world().findAll<BounceObjectScript>())
        forces += fmt::format("{:.1f} ", pad->bounceForce);
    return forces;
}

} // namespace

Racer::Racer(Playtest& test, const std::string& services, const std::string& name, int character)
    : test_(test), pilot_(test) {
    // The old game has to be gone and the new profile committed before the launch, so that the
    // game starts with this name and character.
    test.quit();
    store().open(test.dataFolder() / "profile.db");
    PDATA::Username = name;
    PDATA::Character = character;
    store().commit();

    test.launch({.scene = "HomeScene", .servicesAddress = services});
    waitForHome(test);
    coinsBefore_ = PDATA::Money;
    test.realTime = true;
    pilot_.mostRetries = 10;
}

void Racer::await(const std::string& what, const std::function<bool()>& condition) {
    test_.waitInRealTime(what, condition, longestWait);
}

void Racer::queue() {
    pilot_.hands().tap("PlayButton");
    await("multiplayer to open", [&] { return test_.object("MultiplayerButton").get<Button>()->interactable; });
    pilot_.hands().tap("MultiplayerButton");
    // The manager may not exist yet when the wait begins, hence the test of its instance first.
    await("a match", [] { return NetworkManager::instance && NetworkManager::instance->client.isStarted(); });
}

void Racer::awaitMap() {
    await("the map's announcement", [&] { return test_.isShown("MapChosen"); });
}

void Racer::awaitStart() {
    await("the start", [&] {
        if (!isRacing() || !test_.isShown("Gameplay") || !Climber::isStanding()) return false;
        // Entries may be null, and names arrive later than their players. With four clients and
        // three names the wait goes on.
        const auto named =
            std::ranges::count_if(MultiplayerHandler::instance->allplayerlist,
                                  [](NetworkPlayer* player) { return player && !player->playername.empty(); });
        return named == std::ssize(NetworkManager::instance->client.clients());
    });
}

// Drops the last waypoint, the one that `finish` steers for, so that a conductor can decide who
// crosses the line first. The route must not be empty.
void Racer::climb(size_t way) {
    Route route = findRoute(nullptr, "", way);
    route.pop_back();
    pilot_.follow(route);
}

void Racer::explore(const std::string& branch) { pilot_.follow(findRoute(nullptr, branch)); }

void Racer::finish() {
    const Vec3 beyondTheLine = findRoute().back()->object().position();
    // The third to finish ends the match, perhaps in the middle of this player's stride.
    const auto isOver = [&] { return !test_.isShown("Gameplay"); };
    test_.check(pilot_.steerUntil([&] { return pilot_.towards(beyondTheLine); }, isOver, longestWait), "to finish");
    // Steering can stop with the stick still held.
    pilot_.hands().liftAll();
}

void Racer::say(const std::string& line) {
    pilot_.hands().strike(Key::Enter);
    pilot_.hands().type(line);
    pilot_.hands().strike(Key::Enter);
}

// Part of a line is enough, so whatever stands before the text doesn't matter. An older line that
// contains it ends the wait at once.
void Racer::awaitChat(const std::string& text) {
    await(fmt::format("\"{}\" in the chat", text), [&] {
        return std::ranges::any_of(test_.object("Chat/Rows").getAllInChildren<Label>(),
                                   [&](const Label* line) { return line->text.find(text) != std::string::npos; });
    });
}

std::string Racer::awaitPodium() {
    // Both hold before a match as well; called too early, it is the check of the result panel that
    // fails.
    await("the end of the match", [&] { return !isRacing() && !NetworkManager::instance; });
    test_.check(test_.isShown("Result") && !test_.isShown("Result/Watch"), "the final result panel");
    return fmt::format("{},{},{}", test_.text("Podium/Name 1"), test_.text("Podium/Name 2"),
                       test_.text("Podium/Name 3"));
}

// With 100 coins at the start and 160 now, it says "60 coins".
std::string Racer::takings() const {
    return fmt::format("{} coins, {} wins", PDATA::Money - coinsBefore_, PDATA::MultiplayerWin());
}

// Steps with an answer return directly, and the others fall through to an empty one. An empty
// argument to "climb" means way 0, while one that isn't a number makes `stoul` throw. An unknown
// name fails the playtest.
std::string Racer::obey(const std::string& step, const std::string& argument) {
    if (step == "awaitPodium") return awaitPodium();
    if (step == "takings") return takings();
    if (step == "padForces") return padForces();
    if (step == "queue") queue();
    else if (step == "awaitMap") awaitMap();
    else if (step == "awaitStart") awaitStart();
    else if (step == "climb") climb(argument.empty() ? 0 : std::stoul(argument));
    else if (step == "explore") explore(argument);
    else if (step == "finish") finish();
    else if (step == "say") say(argument);
    else if (step == "awaitChat") awaitChat(argument);
    else if (step == "awaitStun") await("a blow", Climber::isStunned);
    else test_.fail("there is no step \"" + step + "\"");
    return {};
}

} // namespace toehold::playtest
