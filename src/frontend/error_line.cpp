/*
 * Plays an error line with two tweens, one growing it and one shrinking it after a delay.
 */
#include "frontend/error_line.h"

#include "audio/mixer.h"
#include "input/input.h"
#include "ui/label.h"

namespace toehold {

void ErrorLine::show(Label& line, std::string text) {
    Object& object = line.object();
    // A shrink left from the previous message would otherwise hide the new one early.
    t2.kill();
    t.kill();
    object.setLocalScale(Vec3(0.5f));
    t2 = tweenScale(line, object, Vec3(1), 0.5f).ease(Ease::OutBack);
    object.setActive(true);
    line.text = std::move(text);
    t = tweenScale(line, object, Vec3(0), 0.5f).delay(2.5f).ease(Ease::InBack).onComplete([&object] {
        object.setActive(false);
    });
    input().vibrate(300);
    playClip(loadAsset<AudioClip>("refused"));
}

} // namespace toehold
