/*
 * Turns the command line into StripSettings, whose initial values serve as the defaults, and
 * writes the picture that drawStrip() makes of them to a PNG file.
 */
#include "core/program.h"
#include "strip.h"

int main(int argc, char** argv) {
    toehold::StripSettings settings;
    std::string output;
    CLI::App arguments("Draws the frames of a baked clip side by side.", "toehold-strip");
    // Has to come before the options, because CLI11 hands these defaults only to options added
    // afterwards.
    arguments.option_defaults()->always_capture_default();
    arguments.add_option("clip", settings.clip, "Its set and its name: ground/run")->required();
    arguments.add_option("output", output, "The PNG file to write")->required();
    arguments.add_option("--model", settings.model, "Who plays it");
    // Two is the least that works for a clip that does not loop, since drawStrip() divides by one
    // less than the number of frames.
    arguments.add_option("--frames", settings.frames)->check(CLI::Range(2, 40));
    arguments.add_option("--views", settings.views, "A row from each of these bearings; 0 is from the front")
        ->delimiter(',');
    arguments.add_option("--box", settings.boxes, "Scenery, by two corners: x,y,z,x,y,z. May be repeated")
        ->delimiter(',');
    arguments.add_option("--floor", settings.floor, "Its height");
    arguments.add_option("--span", settings.span, "Metres from the bottom of a frame to its top")
        ->check(CLI::PositiveNumber);
    return toehold::runProgram(arguments, argc, argv, [&] {
        toehold::drawStrip(settings).writePng(output);
        return 0;
    });
}
