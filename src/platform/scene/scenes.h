#pragma once

#include "core/event.h"
#include "scene/world.h"

namespace toehold {

class Document;
class SceneBuilder;

/// How far a scene that is loading in the background has come.
struct SceneLoad {
    static constexpr float built = 0.9f; ///< the progress of a scene that is ready to take over

    float progress = 0;      ///< 0..`built` while it loads, 1 once it has taken over
    bool mayTakeOver = true; ///< while false, the scene waits once it is built
    bool done = false;
};

/// Changes the scene, which is the file "scenes/<name>.json". The new scene is built whole before the old one goes,
/// and a fault in it is thrown as a `ContentError`.
class Scenes final : public System {
public:
    /// After the new scene's components have woken.
    Event<> changed;

    Scenes();
    ~Scenes() override;

    const std::string& currentName() const { return currentName_; }
    bool isLoading() const { return request_ != nullptr; }

    /// Changes at the end of this frame. A later request replaces an earlier one.
    void load(const std::string& name);
    /// Builds the scene a slice a frame while the old one runs on, and then changes.
    std::shared_ptr<SceneLoad> loadInBackground(const std::string& name);

    /// Changes on the spot, for whoever drives the world. Not from within a frame.
    void open(const std::string& name);
    void open(const Document& scene, const std::string& name);

private:
    friend class World;
    struct Request;

    void advance();
    void takeOver(SceneBuilder& builder, const std::string& name);

    std::string currentName_;
    std::unique_ptr<Request> request_;
};

inline Scenes& scenes() { return world().system<Scenes>(); }

} // namespace toehold
