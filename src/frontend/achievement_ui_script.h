#pragma once

#include "scene/component.h"
#include "ui/sprite.h"

namespace toehold {

class Image;
class Label;

/// One row of the achievement list.
class AchievementUIScript final : public Component {
public:
    static constexpr float noBar = -1;

    Handle<Label> achievementname, scoretext;
    Handle<Image> img;
    Sprite locksprite, unlocksprite;
    Handle<Object> AchievementStatsobj; ///< shown only while it is locked
    Handle<Image> sliderfill;
    Color unlocktextcolor;

    void describe(Fields& f) override;

    void Unlock(bool l);
    /// From 0 to 1, or `noBar`.
    void SetSlider(float amount);

private:
    void centerName();
};

} // namespace toehold
