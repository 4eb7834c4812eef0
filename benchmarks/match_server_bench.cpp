/*
 * Holds a race on each multiplayer map and measures the server's process and the traffic to this
 * client. A Reading is taken on either side of twelve seconds of climbing, and the differences are
 * divided by the time that really passed between them. The highest value of each figure is kept,
 * so the three rows may come from different maps.
 */
#include "data/data.h"
#include "figures.h"
#include "net/network_manager.h"
#include "playtest/race/race_meeting.h"

#include <ctime>
#include <fstream>

namespace toehold::bench {
namespace {

using namespace playtest;

struct Reading {
    std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now();
    std::uint64_t bytes = NetworkManager::instance->client.bytesReceived();
    double cpuSeconds;

    explicit Reading(int process) {
        // This clock counts the processor time of the whole server process, all its threads
        // together, not of this one.
        clockid_t clock{};
        timespec used{};
        if (clock_getcpuclockid(process, &clock) != 0 || clock_gettime(clock, &used) != 0)
            throw std::runtime_error("the server has gone");
        cpuSeconds = static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
    }
};

double peakMegabytes(int process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    std::string word;
    // Stops at the label of the peak resident memory, whose number in kilobytes comes next.
    // Without that label the reads fail and the result is 0.
    while (status >> word && word != "VmHWM:") {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

/// Eight real clients climb each map at once, in real time; the worst map counts.
void eightPlayersRacing(benchmark::State& state) {
    const auto maps = DATA::Instance()->multiplayerscenedata;
    double memory = 0, load = 0, traffic = 0;
    for (auto _ : state)
        for (const auto& map : maps) {
            Playtest test({.fps = 30, .arguments = {map.scenename}});
            RaceMeeting race(test, 7, {"server:--lobby-time=120"});
            race.together("queue");
            race.together("awaitStart");
            const int server = race.serverId();
            const Reading before(server);
            race.rivals.order("climb");
            test.wait(12); // the shortest map takes about this long
            const Reading after(server);
            const double seconds = std::chrono::duration<double>(after.at - before.at).count();
            memory = std::max(memory, peakMegabytes(server));
            // 0.6 seconds of processor time in 12 seconds make 5 %.
            load = std::max(load, 100 * (after.cpuSeconds - before.cpuSeconds) / seconds);
            traffic = std::max(traffic, static_cast<double>(after.bytes - before.bytes) / 1000 / seconds);
        }
    report({"a match server's peak memory with eight players racing", memory, 25, "MB"});
    report({"its share of one core", load, 5, "%"});
    report({"traffic to each client in that race, with IP and UDP headers", traffic, 10, "kB/s"});
}
BENCHMARK(eightPlayersRacing)->Iterations(1);

} // namespace
} // namespace toehold::bench
