#pragma once

#include "scene/component.h"

namespace toehold {

/// One step of the way up a course: "get to this object by this move". The game ignores them. The playtests follow
/// them in the order of the hierarchy, so a kit piece brings its part of the route with it.
class Waypoint final : public Component {
public:
    std::string move = "run"; ///< docs/playtests.md lists them
    std::string branch;       ///< empty on the main route; a short cut's name otherwise
    std::string shot;         ///< names a picture worth taking on arrival

    void describe(Fields& f) override { f("move", move)("branch", branch)("shot", shot); }
};

/// A place where the route divides. Each child is one way, and all of them lead on to the waypoint after the fork.
class Fork final : public Component {};

} // namespace toehold
