#pragma once

#include "playtest/online_visit.h"
#include "playtest/race/racer.h"
#include "playtest/race/rival.h"

namespace toehold::playtest {

/// The services, this process's own racer and some rivals, all at the home scene. The map is the scenario's argument,
/// or else the short one.
class RaceMeeting {
public:
    static constexpr const char* myName = "Ada";

    /// `options` are for toehold-services; those that begin with "server:" go on to toehold-server.
    RaceMeeting(Playtest& test, int rivalCount, const std::vector<std::string>& options = {});

    HostedServices services;
    const std::string address;
    Racer me;
    Rivals rivals;

    /// Everybody does a step of `Racer::obey` at once.
    void together(const std::string& step, const std::string& argument = "");
    /// Waits for the end, and checks that all have the same full podium, and that each was paid its prize and no more.
    void checkResults();
    /// The process of the match that is running.
    int serverId();

private:
    Playtest& test_;
};

} // namespace toehold::playtest
