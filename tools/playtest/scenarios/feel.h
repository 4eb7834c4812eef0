#pragma once

#include "playtest/autopilot.h"
#include "playtest/track.h"

namespace toehold::playtest {

struct Figure {
    std::string name; ///< with no spaces
    float value = 0;
    std::string_view unit; ///< deg, m, s or m/s
};

/// The figures of one run, printed as they come when `printing`.
class Figures {
public:
    bool printing = false;

    void add(std::string name, float value, std::string_view unit);
    const std::vector<Figure>& all() const { return all_; }

private:
    std::vector<Figure> all_;
};

// Each goes to the gym's stations that it needs, from wherever the last one left the character.

void measureLook(Autopilot& pilot, Figures& figures);
void measureOnFoot(Autopilot& pilot, Figures& figures);
void measureLedges(Autopilot& pilot, Figures& figures);
void measureObstacles(Autopilot& pilot, Figures& figures);
/// In a gym of its own, so that the stations above start as they always did.
void measureCamera(Playtest& test, Figures& figures);

inline bool never() { return false; }

/// Plays frames with the stick held along a level direction, the camera looking along `facing`, until `done` holds.
bool steerFacing(Autopilot& pilot, const Vec3& direction, const Vec3& facing, const std::function<bool()>& done,
                 float seconds);
/// Seconds of a move seen in samples `first` up to `end`: from the moment at which its clip began, which may lie well
/// inside the frame in which the move is first seen, to the moment at which its clip reached `mark` of its length,
/// found between two frames as if the clip went on evenly. The move ends in the frame that first sees the clip past
/// the mark, however long that frame; one that holds on for longer, or ends short of the mark, runs to the end of the
/// last frame that it holds.
float spanOf(const Track& track, size_t first, size_t end, float mark);
/// The span of the first spell of an ability.
float spellOf(const Track& track, std::string_view ability, float mark);

} // namespace toehold::playtest
