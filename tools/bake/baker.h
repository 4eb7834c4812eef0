#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace toehold::bake {

using Path = std::filesystem::path;

/// One piece of work. It is skipped while its outputs exist and its inputs have not changed.
struct Job {
    std::vector<Path> outputs;  ///< within the baked folder: "models/crate.glb"
    std::vector<Path> inputs;   ///< files and folders of the project, code included: "assets/models/crate.json"
    std::function<void()> work; ///< writes the outputs, at `assetPath(output)`; their folders exist
};

/// Where a baker finds its sources and leaves its jobs.
class Plan {
public:
    explicit Plan(Path project) : project_(std::move(project)) {}

    /// The full path of "assets/<relative>".
    Path source(const Path& relative) const { return project_ / "assets" / relative; }
    /// The JSON files beneath "assets/<folder>", sorted, each named from there on without its ending: "kit/crate".
    std::vector<std::string> names(const Path& folder) const;

    void add(Job job) { jobs_.push_back(std::move(job)); }
    const std::vector<Job>& jobs() const { return jobs_; }

private:
    Path project_;
    std::vector<Job> jobs_;
};

/// Bakers run stage by stage, so a job can load what an earlier stage has baked.
enum class Stage {
    Copies,  ///< what the game reads as it is written
    Sources, ///< models, pictures and sounds; jobs run on several threads
    Derived, ///< what needs those, such as clips; jobs run on several threads
    Stills,  ///< pictures of models and scenes; from here on jobs may make a world, and run one by one
    Films,   ///< the videos, which take long
};

struct Baker {
    Stage stage;
    void (*plan)(Plan&);
};

/// Call it from the initialiser of a static: `const bool registered = registerBaker({Stage::Sources, planModels});`
bool registerBaker(Baker baker);
const std::vector<Baker>& bakers();

} // namespace toehold::bake
