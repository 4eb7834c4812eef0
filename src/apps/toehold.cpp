#include "core/program.h"
#include "device/sound_output.h"
#include "device/window.h"
#include "launch/game_launch.h"
#include "online/online.h"

using namespace toehold;

namespace {

/// Returns whether the game ended to make way for an update.
bool play(const GameLaunch& launch) {
    World world;
    Window window("Toehold");
    SoundOutput sound;
    launch.start();
    while (!world.isQuitting()) {
        world.step(window.beginFrame());
        sound.update();
        window.show();
    }
    return online().updates().isRestartDue();
}

} // namespace

int main(int argc, char** argv) {
    GameLaunch launch{.dataFolder = GameLaunch::defaultDataFolder(), .needsServices = true};
    CLI::App arguments("Toehold, a climbing game. F11 switches to the full screen and back.", "toehold");
    arguments.add_option("--scene", launch.scene, "The scene to begin with")->capture_default_str();
    arguments.add_option("--data-dir", launch.dataFolder, "Where the profile is kept")->capture_default_str();
    arguments.add_option("--services", launch.servicesAddress,
                         "The online services' URL; by default the game runs its own");

    return runProgram(arguments, argc, argv, [&] {
        do handOverToUpdate(launch.dataFolder, argv);
        while (play(launch));
        return 0;
    });
}
