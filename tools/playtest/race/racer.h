#pragma once

#include "playtest/autopilot.h"

namespace toehold::playtest {

/// One player's way through a race, in steps. Each returns once it is done, or fails the playtest.
class Racer {
public:
    /// Starts the game at the home scene, on the profile of a player who has been here before.
    Racer(Playtest& test, const std::string& services, const std::string& name, int character);

    Autopilot& pilot() { return pilot_; }

    /// From the home scene, until the match's server has let this player in.
    void queue();
    void awaitMap();
    /// Until this player can run, and every other has a name.
    void awaitStart();
    /// Follows the route, by that way of every fork, to its last waypoint before the finish line.
    void climb(size_t way = 0);
    /// Follows a short cut or a side path to its end.
    void explore(const std::string& branch);
    void finish();
    void say(const std::string& line);
    /// Until the chat list holds a line with this in it.
    void awaitChat(const std::string& text);
    /// Until the match is over and the networking gone. Returns the podium's names, best first, between commas.
    std::string awaitPodium();
    /// The coins and wins gained since the game started, as in "60 coins, 1 wins".
    std::string takings() const;

    /// Does the step of that name, for a conductor in another process. Returns what it returns, if anything.
    std::string obey(const std::string& step, const std::string& argument);

private:
    void await(const std::string& what, const std::function<bool()>& condition);

    Playtest& test_;
    Autopilot pilot_;
    int coinsBefore_ = 0;
};

} // namespace toehold::playtest
