/*
 * Starts the Google benchmarks that are linked in, and gives them the table rows and percentiles
 * that they report.
 */
#include "figures.h"

#include "core/log.h"

#include <algorithm>
#include <iostream>

namespace toehold::bench {

void report(const Figure& figure) {
    const bool atMost = figure.kind == Figure::Goal::AtMost;
    const bool met = atMost ? figure.measured <= figure.goal : figure.measured >= figure.goal;
    // Decimals follow the size of the measurement: 240 prints as 240, 12.346 as 12.35 and 0.1234
    // as 0.123.
    fmt::print("| {} | {} {:g} {} | {:.{}f} {} | {} |\n", figure.what, atMost ? "≤" : "≥", figure.goal, figure.unit,
               figure.measured,
               figure.measured >= 100 ? 0
               : figure.measured >= 1 ? 2
                                      : 3,
               figure.unit, met ? "met" : "**missed**");
    std::fflush(stdout);
}

double percentile(std::vector<double> samples, double share) {
    std::ranges::sort(samples);
    // Rounds down to a sample that was really measured: of 6000 samples, a share of 0.99 gives
    // index 5939, as 0.99 × 5999 is 5939.01.
    return samples.at(static_cast<size_t>(share * static_cast<double>(samples.size() - 1)));
}

} // namespace toehold::bench

int main(int argc, char** argv) {
    toehold::log::setThreshold(toehold::log::Level::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_None);
    reporter.SetOutputStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
}
