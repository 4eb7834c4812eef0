#pragma once

#include "bake/baker.h"

#include <map>
#include <set>

namespace toehold::bake {

/// Runs the jobs that are stale, and removes what no job makes any more.
class Bakery {
public:
    explicit Bakery(Path project);

    /// Bakes the stages up to and including `last`. Returns whether every job succeeded; the others are logged.
    bool bake(Stage last);

private:
    bool bakeStage(Stage stage);
    size_t fingerprint(const Job& job);
    size_t fingerprint(const Path& input);
    void removeLeftovers();
    void saveLedger() const;

    Path project_;
    std::map<Path, size_t> ledger_; ///< for each output, the fingerprint of the inputs that it was made from
    std::map<Path, size_t> inputFingerprints_;
    std::set<Path> planned_;
};

} // namespace toehold::bake
