#pragma once

#include "scene/behaviour.h"

namespace toehold {

class AnimalAtteckReceiver;
class Animator;
class FieldOfView;
class NavAgent;
class NetworkAnimator;

/// A bear that wanders about, chases whoever it sees, and knocks them down. Only the match server's copy thinks.
class AnimalController final : public Behaviour {
public:
    enum class State { idle, walk, chase, atteck };

    static constexpr float walkspeed = 2;           ///< metres a second
    static constexpr float chasespeed = 7;          ///< metres a second
    static constexpr float chaserange = 20;         ///< metres of path beyond which it gives up
    static constexpr float atteckrange = 2;         ///< metres of path within which it strikes
    static constexpr float atteckanimationTime = 2; ///< seconds
    static constexpr float stunduration = 2.7f;     ///< seconds

    float radiusDeadline = 0;        ///< metres that it wanders from where it started
    Vec3 atteck_damage_cube{0};      ///< metres; half the size of the box that a blow hits
    float atteck_forward_offset = 0; ///< metres from the animal to that box's middle
    bool DEBUG = false;              ///< logs the path's length while it walks

    bool isServer = false; ///< decided when it starts: nobody owns an animal, so the server has the authority
    State state = State::idle;
    Handle<AnimalAtteckReceiver> target;

    void describe(Fields& f) override;
    void listen(Messages& m) override;

    /// The blow itself, timed by the attack's animation.
    void Animator_Atteck_Stun();

private:
    static constexpr const char* _speedanim = "speed";
    static constexpr const char* _atteckanim = "Bear_Attack";
    static constexpr float _delay = 0.5f; ///< seconds between two looks around

    void onStart() override;
    void onFrame() override;

    void SetStartingpos();
    void ChangeState(State next);
    void walk();
    void chase();
    Routine atteck();
    Routine searchForTarget();

    Handle<Animator> anim;
    Handle<NetworkAnimator> network_anim;
    Handle<NavAgent> agent;
    Handle<FieldOfView> fov;
    Vec3 startingPos{0};
    float remainingDistance = 0;
    bool isattecking = false;
    bool findingTarget = false;
};

} // namespace toehold
