#pragma once

#include "scene/behaviour.h"

namespace toehold {

class Animator;

/// Plays a state of the animator beside it whenever `StartAnim` is set.
class animationTestPlayer final : public Behaviour {
public:
    std::string AnimationName;
    bool StartAnim = false;

    void describe(Fields& f) override { f("AnimationName", AnimationName)("StartAnim", StartAnim); }

private:
    void onStart() override;
    void onFrame() override;

    Handle<Animator> anim;
};

/// Fills a grid with copies, to see what many of a thing cost.
class testspawnobj final : public Behaviour {
public:
    int count = 1; ///< copies of each template
    std::vector<Template> list;

    void describe(Fields& f) override { f("count", count)("list", list); }

private:
    void onStart() override;
};

/// Tries out a knock-back on the body beside it.
class TestttScript final : public Component {
public:
    void StunPlayer(const Object& target, float);
};

/// Markers with no behaviour.
class DebugflymodeUI final : public Component {};
class TestingScript final : public Component {};

} // namespace toehold
