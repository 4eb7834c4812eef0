/*
 * Brings this client and its rivals to one race on freshly started services, and leads them
 * through it step by step. At the end it compares what each of them saw and earned with the
 * winners that this client's match lists.
 */
#include "playtest/race/race_meeting.h"

#include "multiplayer/multiplayer_handler.h"

#include <fstream>

namespace toehold::playtest {

namespace {

std::vector<std::string> servicesOptions(const Playtest& test, std::vector<std::string> options) {
    const std::vector<std::string>& arguments = test.options().arguments;
    options.push_back("server:--map=" + (arguments.empty() ? "HarbourSprint" : arguments[0]));
    // Drawing in software can hold this client up for a long time.
    if (!test.options().shots.empty()) options.push_back("server:--patience=60");
    constexpr std::string_view mark = "server:";
    // "server:--patience=60" turns into "--server-option=--patience=60", while options without the
    // mark go to the services unchanged.
    for (std::string& option : options)
        if (option.starts_with(mark)) option.replace(0, mark.size(), "--server-option=");
    return options;
}

} // namespace

RaceMeeting::RaceMeeting(Playtest& test, int rivalCount, const std::vector<std::string>& options)
    : services(servicesOptions(test, options)), address(services.start()), me(test, address, myName, 0),
      rivals(test, address, rivalCount), test_(test) {}

// The rivals get their order before this client acts and are awaited only afterwards, so a step
// that needs everybody at once can complete.
void RaceMeeting::together(const std::string& step, const std::string& argument) {
    rivals.order(step, argument);
    me.obey(step, argument);
    rivals.await();
}

void RaceMeeting::checkResults() {
    const std::string podium = me.awaitPodium();
    const MultiplayerHandler& match = *MultiplayerHandler::instance;
    std::map<std::string, std::string> prizes;
    for (int place = 0; const _Winners& winner : match.winners)
        prizes[winner.name] = fmt::format("{} coins, 1 wins", match.GetRewardAmount(place++));
    // The map is keyed by name, so a winner listed twice leaves fewer than three entries and fails
    // here.
    test_.checkEqual(prizes.size(), 3u, "the number of different winners");

    // Takings are compared as text, so the wording here has to match what takings() returns, down
    // to "1 wins".
    const auto checkTakings = [&](const std::string& name, const std::string& takings) {
        test_.checkEqual(takings, prizes.contains(name) ? prizes[name] : "0 coins, 0 wins", name + "'s takings");
    };
    checkTakings(myName, me.takings());
    for (Rival& rival : rivals) {
        test_.checkEqual(rival.ask("awaitPodium"), podium, rival.name() + "'s podium");
        checkTakings(rival.name(), rival.ask("takings"));
    }
    log::info("everyone's podium is {}", podium);
}

// Linux lists children per thread, hence the walk over all tasks. The first child found is
// returned, or 0 when there is none.
int RaceMeeting::serverId() {
    // Any of the services' threads may have started it.
    for (const auto& thread : std::filesystem::directory_iterator(fmt::format("/proc/{}/task", services.processId())))
        if (int child = 0; std::ifstream(thread.path() / "children") >> child) return child;
    return 0;
}

} // namespace toehold::playtest
