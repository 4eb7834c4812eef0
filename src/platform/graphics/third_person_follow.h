#pragma once

#include "scene/component.h"
#include "scene/layers.h"

#include <array>
#include <optional>

namespace toehold {

/// Holds the virtual camera beside it behind its target, turned as the target is, and out of every wall.
class ThirdPersonFollow final : public Component {
public:
    float cameraDistance = 4.5f;     ///< metres behind the shoulder
    Vec3 shoulderOffset{0, 0.3f, 0}; ///< metres from the target, turned by its yaw
    /// Seconds in which the trail behind a target that stops short is down to a hundredth: sideways, up and forward.
    /// A target that moves evenly is trailed by its speed times a 4.6th of this.
    Vec3 damping{0.115f, 0.413f, 0.115f};
    float cameraRadius = 0.22f;     ///< metres kept free around the lens
    float recovery = 0.6f;          ///< seconds to glide back out after a wall pushed it in
    float elbowRoom = 0;            ///< metres; rather than be pushed in nearer, it swings up over the target
    float steepest = 70;            ///< degrees of pitch that a swing up may reach: the look's own limit
    float steepestUp = 45;          ///< degrees that a turn toward the subject may look up: the look's own limit
    Vec3 subjectOffset{0, 0.3f, 0}; ///< metres from the target to what must stay in sight, turned by its yaw
    LayerMask obstacles = LayerMask::castByDefault();
    LayerMask screens; ///< what the camera may pass through, but not look at the subject through

    void describe(Fields& f) override;

    /// Where the camera belongs, and which way it looks.
    struct View {
        Vec3 eye;
        Quat aim;
    };
    /// Moves on by one frame.
    View advance(Vec3 target, Quat facing, float deltaTime);

    /// The next frame starts afresh, without lagging behind where the target used to be.
    void snap() { trail_.reset(); }

    /// How far the lens gets on the straight way between two points.
    Vec3 reach(Vec3 from, Vec3 to) const;

private:
    /// Where the camera is put this frame, and what it must keep in view.
    struct Setting {
        Vec3 shoulder, subject;
        Quat facing;
    };

    /// How the camera is swung up over the target, and how far forward what it looks at leans, or a wall at the
    /// target's back would leave it no way up.
    struct Raise {
        float swing = 0; ///< degrees
        Vec3 lean{0};    ///< metres, level and along the heading's axes
    };
    struct Room {
        float inSight; ///< metres back from the pivot at which the subject is on the screen and past every wall, or 0
        float free;    ///< metres back from the pivot to the nearest wall
    };

    /// What the camera looks at.
    Vec3 pivot(const Setting& setting, Vec3 lean) const;
    /// `margin` is the degrees kept clear between the subject and the edge of the view.
    Room roomBehind(const Setting& setting, Raise raise, float margin = 4) const;
    bool keepsInSight(const Setting& setting, Vec3 eye, Quat aim, float margin = 4) const;
    /// The least raise that gives the camera its elbow room, or else the one that gives it most.
    Raise raiseForRoom(const Setting& setting) const;
    /// As the target looks, but more steeply down while it is swung up.
    Quat aim(Quat facing) const { return facing * fromEuler(swing_, 0, 0); }
    /// Where the subject may be as it nods and sways to and fro along the heading of `aimed`.
    static std::array<Vec3, 4> swayed(const Setting& setting, Quat aimed);
    /// Whether the subject stays on the screen and in sight however it nods and sways.
    bool keepsSwayInSight(const Setting& setting, Vec3 eye, Quat aimed) const;
    /// Degrees from the middle of the view to its top.
    float halfView() const;
    /// The aim turned up or down just enough to keep the subject off the edge of the view, within the look's limits.
    Quat turnedToSubject(const Setting& setting, Vec3 eye, Quat aimed) const;
    /// Where a wall leaves no view of the subject from the arm, one from the subject's side of it: out from the
    /// subject at the arm's slope, or steeper up to straight over it, as far as the walls allow, looking at it as
    /// nearly as the look may.
    std::optional<View> lineOfSight(const Setting& setting, Quat aimed) const;

    float swing_ = 0, swingSpeed_ = 0;
    float lastSlope_ = 0; ///< degrees that the camera looked down last frame
    Vec3 lean_{0}, leanSpeed_{0};
    /// Where the target was last frame, and where the damping saw it.
    struct Trail {
        Vec3 target, trailing;
    };
    /// The trailing point's lag behind the target, along the heading's axes, after a frame in which the target moved
    /// evenly: what the damping of a target that moves all the time comes to, whatever the frames.
    Vec3 lagAfter(const Trail& trail, Vec3 target, Quat heading, float deltaTime) const;

    std::optional<Trail> trail_;
    float extension_ = 1; ///< the share of the distance that walls leave
};

} // namespace toehold
