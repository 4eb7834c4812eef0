#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace toehold::bench {

/// One row of the table that `./test --bench` prints.
struct Figure {
    enum class Goal { AtMost, AtLeast };

    std::string what;
    double measured;
    double goal;
    std::string unit;
    Goal kind = Goal::AtMost;
};

/// Prints the row to standard output. Google Benchmark's own report goes to standard error.
void report(const Figure& figure);

/// The value that so large a share (0..1) of the samples doesn't exceed.
double percentile(std::vector<double> samples, double share);

} // namespace toehold::bench
