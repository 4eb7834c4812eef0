#pragma once

#include <CLI/CLI.hpp>

#include <cstdio>

namespace toehold {

/// What every main() shares: --help, and one clear line with a non-zero exit for a bad argument or an error.
template <class Body> int runProgram(CLI::App& arguments, int argc, char** argv, const Body& body) {
    try {
        arguments.parse(argc, argv);
        return body();
    } catch (const CLI::Success& help) {
        return arguments.exit(help);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "%s: %s (see --help)\n", arguments.get_name().c_str(), error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", arguments.get_name().c_str(), error.what());
        return 1;
    }
}

} // namespace toehold
