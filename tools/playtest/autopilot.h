#pragma once

#include "level/waypoint.h"
#include "playtest/climber.h"
#include "playtest/hands.h"

namespace toehold::playtest {

/// The waypoints of a course, in order.
using Route = std::vector<Handle<Waypoint>>;

/// The main route on or beneath `scope`, or in the whole scene; with a `branch`, that short cut alone.
/// At every `Fork` it takes the child number `way`, counting round again where there are fewer.
Route findRoute(const Object* scope = nullptr, std::string_view branch = "", size_t way = 0);

/// Plays the character through `Hands`, steering by what `Climber` sees.
class Autopilot {
public:
    /// How far from perfect it plays.
    struct Errors {
        float latestPress = 0; ///< seconds by which a press may come late
        float worstAim = 0;    ///< degrees by which a run may be off
    };

    Errors errors;
    int mostRetries = 3; ///< failed moves that one `follow` forgives

    explicit Autopilot(Playtest& test) : test_(test), hands_(test) {}

    Playtest& test() const { return test_; }
    Hands& hands() { return hands_; }
    /// Failed moves so far.
    int retries() const { return retries_; }

    /// Does every move of the route, climbing again after a fall. It stops early once `done` holds.
    void follow(const Route& route, const std::function<bool()>& done = {});
    /// One move. Returns whether the character got there.
    bool attempt(const Waypoint& waypoint);

    // What moves are made of

    /// Plays one frame with the stick pushed along a level direction of the world; its length is the tilt.
    /// The camera swings round to look along `facing`, or else along the direction.
    void steer(const Vec3& direction, const std::optional<Vec3>& facing = {});
    /// Plays frames with the stick where `direction` says until `done` holds. False if it didn't in time.
    bool steerUntil(const std::function<Vec3()>& direction, const std::function<bool()>& done, float seconds);
    /// Lets go of the stick.
    bool restUntil(const std::function<bool()>& done, float seconds);
    /// Taps an on-screen button, such as "JumpButton", during the next frames of steering.
    void press(std::string button);

    /// The level unit vector from the character to a place, with this move's error of aim.
    Vec3 towards(const Vec3& place) const;
    /// Runs in a straight line until it is within so many metres. False if it fell or got stuck.
    bool runTo(const Vec3& place, float within = 0.3f);
    /// Runs at a place and jumps at the edge or the wall on the way, or once a jump carries that far.
    /// Returns, when the character is in the air, whether it jumped.
    bool takeOffFor(const Vec3& place);
    /// The stick that brings a flying character down on a place.
    Vec3 glideTo(const Vec3& place) const;
    /// Finds its way back after the move at `failed`, and returns the place in the route to go on from. `start` is
    /// where the character stood when it set out on the route.
    size_t recover(const Route& route, size_t failed, const Vec3& start);

private:
    struct Press {
        std::string button;
        float delay; ///< seconds until the finger comes down
        bool down = false;
    };

    void workButtons();
    void turnCamera(const Vec3& facing);
    void strollAbout();
    void wanderOff();

    Playtest& test_;
    Hands hands_;
    std::vector<Press> presses_;
    float aimError_ = 0; ///< degrees
    int retries_ = 0;
};

/// One way to get to a waypoint.
struct Move {
    std::string_view name;
    bool (*play)(Autopilot&, const Waypoint&); ///< returns whether the character got there
};

/// Call it from the initialiser of a static.
bool registerMove(Move move);

} // namespace toehold::playtest
