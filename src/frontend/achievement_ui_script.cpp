/*
 * Dresses one achievement row: Unlock sets the picture, the progress object and the name's look,
 * while SetSlider fills the bar or takes it away.
 */
#include "frontend/achievement_ui_script.h"

#include "ui/image.h"
#include "ui/label.h"
#include "ui/ui_rect.h"

namespace toehold {

TOEHOLD_COMPONENT(AchievementUIScript);

void AchievementUIScript::describe(Fields& f) {
    f("achievementname", achievementname)("scoretext", scoretext)("img", img);
    f("locksprite", locksprite)("unlocksprite", unlocksprite)("AchievementStatsobj", AchievementStatsobj);
    f("sliderfill", sliderfill)("unlocktextcolor", unlocktextcolor);
}

void AchievementUIScript::Unlock(bool l) {
    img->picture = l ? unlocksprite : locksprite;
    AchievementStatsobj->setActive(!l);
    if (!l) return;
    centerName();
    achievementname->color = unlocktextcolor;
    constexpr std::string_view highlight = "yellow";
    std::string& text = achievementname->text;
    // Each replacement shortens the text by two characters, so the search ends although it resumes
    // at the same position.
    for (auto at = text.find(highlight); at != text.npos; at = text.find(highlight, at))
        text.replace(at, highlight.size(), "grey");
}

void AchievementUIScript::SetSlider(float amount) {
    // The comparison is exact: `noBar` itself hides the bar, and any other amount goes to the fill
    // unclamped.
    if (amount != noBar) {
        sliderfill->fillAmount = amount;
        return;
    }
    sliderfill->object().parent()->setActive(false);
    centerName();
}

void AchievementUIScript::centerName() { achievementname->get<UiRect>()->position = {-27.14331f, 0}; }

} // namespace toehold
