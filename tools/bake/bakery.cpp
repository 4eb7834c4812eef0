/*
 * Brings the baked files up to date, one stage after another. Each stage plans its jobs, compares
 * the fingerprint of their inputs with the one that the ledger holds for each output, runs the
 * jobs that differ and writes the ledger again. A stage with a failed job ends the bake, as later
 * stages may load what it makes.
 */
#include "bake/bakery.h"

#include "core/assets.h"
#include "core/files.h"
#include "core/log.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace toehold::bake {
namespace fs = std::filesystem;
namespace {

Path ledgerPath() { return assetPath("ledger.txt"); }

size_t mix(size_t seed, size_t value) { return seed * 1099511628211u ^ value; }

// Turns a standard exception into a logged failure, since one that leaves a worker thread would
// end the program.
bool attempt(const Job& job) {
    try {
        for (const Path& output : job.outputs) create_directories(assetPath(output).parent_path());
        job.work();
        return true;
    } catch (const std::exception& error) {
        log::error("{}", error.what());
        return false;
    }
}

/// Calls `work` for every index below `count`, on this thread and on `threads - 1` more.
void share(size_t count, unsigned threads, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next = 0;
    const auto takeTurns = [&] {
        for (size_t i; (i = next++) < count;) work(i);
    };
    // Declared last, so the threads are joined before the counter and the closure that they use
    // are destroyed; no work is left running on return.
    std::vector<std::jthread> workers;
    while (workers.size() + 1 < std::min<size_t>(threads, count)) workers.emplace_back(takeTurns);
    takeTurns();
}

} // namespace

Bakery::Bakery(Path project) : project_(std::move(project)) {
    std::ifstream file(ledgerPath());
    Path output;
    for (size_t made = 0; file >> output >> made;) ledger_[output] = made;
}

bool Bakery::bake(Stage last) {
    for (const Stage stage : {Stage::Copies, Stage::Sources, Stage::Derived, Stage::Stills, Stage::Films}) {
        // Leftovers stay when the bake stops short, as `planned_` then lacks the outputs of later
        // stages and they would be deleted.
        if (stage > last) return true;
        if (!bakeStage(stage)) return false;
    }
    removeLeftovers();
    return true;
}

bool Bakery::bakeStage(Stage stage) {
    Plan plan(project_);
    for (const Baker& baker : bakers())
        if (baker.stage == stage) baker.plan(plan);

    std::vector<const Job*> stale;
    for (const Job& job : plan.jobs()) {
        planned_.insert(job.outputs.begin(), job.outputs.end());
        // An output that is new to the ledger reads as 0, the value that also marks a failed job,
        // so either is baked again.
        const auto isFresh = [&](const Path& output) {
            return ledger_[output] == fingerprint(job) && exists(assetPath(output));
        };
        if (!std::ranges::all_of(job.outputs, isFresh)) stale.push_back(&job);
    }
    if (stale.empty()) return true;
    log::info("baking {} and {} more", stale.front()->outputs.front().string(), stale.size() - 1);

    // Not bool: std::vector<bool> packs its flags into shared words, which threads can't write to
    // side by side.
    std::vector<char> succeeded(stale.size());
    share(stale.size(), stage >= Stage::Stills ? 1 : std::thread::hardware_concurrency(),
          [&](size_t i) { succeeded[i] = attempt(*stale[i]); });

    for (size_t i = 0; i < stale.size(); ++i)
        for (const Path& output : stale[i]->outputs) ledger_[output] = succeeded[i] ? fingerprint(*stale[i]) : 0;
    saveLedger();
    return std::ranges::count(succeeded, 0) == 0;
}

size_t Bakery::fingerprint(const Job& job) {
    size_t sum = 1;
    for (const Path& input : job.inputs) sum = mix(sum, fingerprint(project_ / input));
    return sum;
}

size_t Bakery::fingerprint(const Path& input) {
    if (const auto known = inputFingerprints_.find(input); known != inputFingerprints_.end()) return known->second;
    // The name counts, so a renamed file changes its folder's sum, and a missing input still has a
    // sum that changes when it appears.
    size_t sum = hash_value(input.filename());
    if (is_directory(input))
        for (const Path& entry : std::set<Path>(fs::directory_iterator(input), {})) sum = mix(sum, fingerprint(entry));
    else if (exists(input)) sum = mix(sum, std::hash<std::string>()(readFile(input)));
    return inputFingerprints_[input] = sum;
}

void Bakery::removeLeftovers() {
    const auto removed = std::erase_if(ledger_, [&](const auto& entry) {
        if (planned_.contains(entry.first)) return false;
        fs::remove(assetPath(entry.first));
        return true;
    });
    if (removed) saveLedger();
}

void Bakery::saveLedger() const {
    std::ostringstream text;
    for (const auto& [output, made] : ledger_) text << output << ' ' << made << '\n';
    writeFile(ledgerPath(), text.str());
}

} // namespace toehold::bake
