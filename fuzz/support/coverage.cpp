// Hands g++'s coverage to libFuzzer, which was made for another compiler's. So the game is fuzzed as it is built.

#include <cstdint>

#define UNWATCHED __attribute__((no_sanitize_coverage, no_sanitize("address", "undefined")))

namespace {

/// libFuzzer takes whatever lies in this section as counters.
__attribute__((section("__libfuzzer_extra_counters"), aligned(64), used)) std::uint8_t blocks[1 << 17];

} // namespace

extern "C" {

/// Called at the start of every basic block.
UNWATCHED void __wrap___sanitizer_cov_trace_pc() {
    const auto address = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    ++blocks[(address * 0x9e3779b97f4a7c15u) >> (64 - 17)];
}

// libFuzzer learns from comparisons of whole numbers only.
UNWATCHED void __sanitizer_cov_trace_cmpf(float, float) {}
UNWATCHED void __sanitizer_cov_trace_cmpd(double, double) {}
}
