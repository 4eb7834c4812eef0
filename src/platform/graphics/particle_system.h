#pragma once

#include "core/color.h"
#include "core/random.h"
#include "scene/behaviour.h"

#include <span>
#include <vector>

namespace toehold {

enum class ParticleShape { disc, soft, star, feather, confetti, ring };
constexpr auto enumNames(ParticleShape) { return std::array{"disc", "soft", "star", "feather", "confetti", "ring"}; }

/// Small flat shapes that face the camera, thrown along the object's up axis and left behind in the world.
/// Each `Vec2` is a range, from which every particle draws its own value.
class ParticleSystem final : public Behaviour {
public:
    bool playOnEnable = true;
    float rate = 0;     ///< particles a second while it plays
    int burst = 0;      ///< particles at once when it starts to play
    float duration = 0; ///< seconds after which it stops by itself; 0 is never
    Vec2 lifetime{1};   ///< seconds
    Vec2 speed{1};      ///< metres a second
    Vec2 size{0.2f};    ///< metres across
    Vec2 spin{0};       ///< degrees a second, either way round
    float growth = 1;   ///< the size at the end of a life, over that at its start
    float spread = 25;  ///< degrees from the up axis; 180 is every way
    Vec3 area{0};       ///< metres; the box around the object in which they are born
    float gravity = 0;  ///< metres a second squared, downwards
    float drag = 0;     ///< the rate at which speed is lost, per second
    float flutter = 0;  ///< metres a second of swaying
    float glow = 0;     ///< 0 is lit by the scene, 1 shines
    float opacity = 1;
    ParticleShape shape = ParticleShape::disc;
    std::vector<Color> colors{colors::white}; ///< each particle takes one

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Color color;
        float size;
        float angle; ///< degrees
        float spin;
        float lifetime;
        float age = 0;
    };

    void describe(Fields& f) override;
    void onWake() override;
    void onEnable() override;
    void onDisable() override;
    void onLateFrame() override;

    void play();
    /// Those that are alive live out their time.
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    void emit(int count) { waiting_ += count; }

    std::span<const Particle> particles() const { return particles_; }
    float sizeOf(const Particle& particle) const;
    float opacityOf(const Particle& particle) const;

private:
    void bear();
    float draw(Vec2 range) { return random_.between(range.x, range.y); }

    std::vector<Particle> particles_;
    Random random_; ///< its own, so that decoration never changes how a run goes
    bool playing_ = false;
    int waiting_ = 0; ///< born at the end of the frame, when the object has been put in place
    float played_ = 0;
    float owed_ = 0; ///< the fraction of a particle left over from earlier frames
};

} // namespace toehold
