/*
 * Reads the command line and bakes the project, up to the stills with --quick and up to the films
 * without it.
 */
#include "bake/bakery.h"
#include "core/program.h"

using namespace toehold;

int main(int argc, char** argv) {
    CLI::App arguments("Turns the sources in assets/ into what the game loads.", "toehold-bake");
    std::string project = ".";
    bool quick = false;
    arguments.add_option("--project", project, "The folder that holds assets/")->check(CLI::ExistingDirectory);
    arguments.add_flag("--quick", quick, "Leave out the videos");

    return runProgram(arguments, argc, argv, [&] {
        // The check on the option covers the project folder alone, not the assets/ inside it.
        if (!std::filesystem::is_directory(project + "/assets"))
            throw CLI::ValidationError("--project", "there is no assets/ in " + project);
        bake::Bakery bakery(std::filesystem::canonical(project));
        return bakery.bake(quick ? bake::Stage::Stills : bake::Stage::Films) ? 0 : 1;
    });
}
