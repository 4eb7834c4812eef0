#pragma once

#include "scene/world.h"

namespace toehold {
class Camera;
}

namespace toehold::bake {

/// One unbroken view, of a scene with a cast added. docs/films.md explains the fields.
struct Take {
    /// Something that happens to every object of a name.
    struct Cue {
        float at = 0; ///< seconds into the take
        std::string object;
        std::optional<bool> show;
        std::string play; ///< a state of its animator
        Vec3 velocity{0}; ///< metres a second, from then on

        void describe(Fields& f) {
            f("at", at).required("object", object)("show", show)("play", play)("velocity", velocity);
        }
    };

    std::string name;
    std::string scene;
    std::string around; ///< the object from which the cast and the camera are placed
    std::vector<Template> cast;
    std::vector<Cue> cues;
    std::vector<Vec3> eye;    ///< the camera glides through these
    std::vector<Vec3> target; ///< and looks at these
    float fieldOfView = 50;
    float shadowDistance = 48;
    bool transparent = false;
    float leadIn = 0; ///< seconds that run before the first picture
    float seconds = 0;
    std::string caption;

    void describe(Fields& f);
};

/// A world in which a take is played. None of the game's rules run there: only animation and particles.
class Studio {
public:
    explicit Studio(const Take& take);

    Camera& camera() const { return *camera_; }
    float time() const { return time_; }
    void advance(float seconds);

private:
    void giveCues();

    const Take& take_;
    World world_;
    Handle<Camera> camera_;
    Vec3 origin_{0};
    std::vector<std::pair<Handle<Object>, Vec3>> movers_; ///< with their velocities
    float time_;
    size_t nextCue_ = 0;
};

} // namespace toehold::bake
