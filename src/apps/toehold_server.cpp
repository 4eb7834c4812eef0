/*
 * Turns the command line into the options of one dedicated server, then runs it inside a world
 * made from the chosen seed. The options are bound by reference, so parsing writes straight into
 * them and the lambda at the end reads the result.
 */
#include "core/program.h"
#include "multiplayer/dedicated_server.h"

using namespace toehold;

int main(int argc, char** argv) {
    DedicatedServer::Options options;
    // A reference into options, so what the limit flags write reaches the server with the rest.
    MatchServer::Limits& limits = options.limits;
    CLI::App arguments("Runs one Toehold race, and ends with it.", "toehold-server");
    // Must precede the add_option calls, since an option takes over these defaults when it is
    // added.
    arguments.option_defaults()->always_capture_default();
    // Neither shows a default: the port must be given, and the seed is new each run.
    arguments.add_option("--port", options.at.port, "UDP; 0 takes any free one")->required()->default_str("");
    arguments.add_option("--listen", options.at.host, "The address to listen on; 0.0.0.0 for all of them");
    arguments.add_flag("--managed", options.managed, "Admit only the players that standard input announces");
    arguments.add_option("--map", options.map, "The scene to race in, instead of a random map");
    arguments.add_option("--seats", options.seats, "Players that fill the lobby")->check(CLI::Range(1, 8));
    arguments.add_option("--seed", options.seed, "For the choice of map, pads and animals' ways [a new one each run]")
        ->default_str("");

    // Generic in seconds, so it takes whatever number type a field has. Accepts 0 up to a whole
    // day.
    const auto limit = [&](const char* name, auto& seconds, const char* meaning) {
        arguments.add_option(name, seconds, meaning)->check(CLI::Range(0., 86400.))->group("Limits, in seconds");
    };
    limit("--lobby-time", limits.lobby, "From the first player to the final countdown");
    limit("--announce-time", limits.announcement, "For showing the chosen map");
    limit("--load-time", limits.loading, "For a client to load the map");
    limit("--race-time", limits.race, "For the race, instead of the configured limit");
    limit("--celebrate-time", limits.celebration, "From the last racer's finish to the closing notice");
    limit("--empty-time", limits.empty, "For an empty lobby");
    limit("--patience", options.patience, "For a client that has fallen silent");

    return runProgram(arguments, argc, argv, [&] {
        // Made before the server and outlives it, as the server is a temporary that ends with its
        // statement.
        World world(options.seed);
        DedicatedServer(options).run();
        return 0;
    });
}
