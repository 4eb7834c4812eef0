#include "core/program.h"
#include "device/sound_output.h"
#include "device/window.h"
#include "launch/game_launch.h"
#include "online/online.h"

using namespace toehold;

namespace {

/// Either mistake would otherwise leave the player waiting at the sign-in for good.
void checkArguments(const GameLaunch& launch) {
    const std::string& url = launch.servicesAddress;
    if (!url.empty() && !url.starts_with("http://") && !url.starts_with("https://"))
        throw CLI::ValidationError("--services", "must begin with http:// or https://");

    std::error_code error;
    std::filesystem::create_directories(launch.dataFolder, error);
    if (error) throw CLI::ValidationError("--data-dir", "\"" + launch.dataFolder.string() + "\": " + error.message());
}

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
    Online* online = world.findSystem<Online>(); // none for a copy that found its data folder in use
    return online && online->updates().isRestartDue();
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
        checkArguments(launch);
        do handOverToUpdate(launch.dataFolder, argv);
        while (play(launch));
        return 0;
    });
}
