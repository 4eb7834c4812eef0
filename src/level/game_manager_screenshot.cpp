/*
 * Shows a picture of a new record as a card that pops up, rests briefly and then shrinks away. The
 * routine waits until the player stands still on the ground, fills the card through CaptureImage
 * and runs two sets of tweens. Hiding the card is left to the last tween to finish.
 */
#include "core/picture.h"
#include "data/data_folder.h"
#include "graphics/camera.h"
#include "level/custom_abilityes.h"
#include "level/game_manager.h"
#include "tween/tween.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/ui_rect.h"

// The picture of a new height record.
namespace toehold {

Routine GameManager::screenshoteffect() {
    constexpr float standing = 1; // seconds on the ground, without a break
    // Time off the ground puts the count back to 1. With frames of 0.25 s it goes 0.75, 0.5, 0.25,
    // 0, -0.25 and then ends.
    for (float left = standing; (left = player->CheckGround() ? left - deltaTime() : standing) >= 0;)
        co_await nextFrame();

    gameplay.screenshotObj->setActive(true);
    gameplay.screenshotrawimg->picture = CaptureImage();
    gameplay.screenshottext->text = fmt::format("{}\n FEET", player->highscore);

    const Handle<Object> card = gameplay.screenshotrawimg->object().parent();
    const Handle<UiRect> place = card->get<UiRect>();
    constexpr Vec3 tilted{0, 0, -5.9f};
    // An earlier showing left the card small, turned and moved aside, so these are set again.
    card->setLocalScale(Vec3(1.5f));
    card->setRotation(noRotation);
    place->position = {0, -50.7697f};
    tweenScale(*this, *card, Vec3(0.6f), 0.25f);
    tweenRotation(*this, *card, fromEuler(tilted), 0.3f);
    tweenField(*this, *place, &UiRect::position, {0, 195.04f}, 0.3f);

    // Outlasts the 0.3 s tweens, so the next set doesn't compete with them over the same
    // properties.
    co_await seconds(0.5f);
    tweenScale(*this, *card, Vec3(0.2f), 0.5f);
    // From -5.9 to -345.4 is a turn of 339.5 degrees. The end pose alone is only 20.5 degrees
    // away, so the angles are given to get the long way round.
    tweenSpin(*this, *card, tilted, {0, 0, -345.4f}, 0.5f);
    tweenField(*this, *place, &UiRect::position, {818.12f, 86}, 0.5f);
    // The fade ends at 0.9 s, after the other tweens, so hiding the card cuts none of them short.
    tweenField(*this, *card->get<CanvasGroup>(), &CanvasGroup::alpha, 0.0f, 0.5f).delay(0.4f).onComplete([this] {
        gameplay.screenshotObj->setActive(false);
    });
}

Asset<Picture> GameManager::CaptureImage() const {
    Picture picture = CameraCam->capture(1280, 720);
    if (const std::filesystem::path& folder = world().system<DataFolder>().path; !folder.empty()) {
        try {
            const std::filesystem::path file = folder / "Screenshotqq.jpg";
            picture.writeJpeg(file, 75);
            // Reading the file back shows the picture as it was kept. If writing or reading
            // throws, the assignment never happens and the captured picture is used.
            picture = Picture::read(file);
        } catch (const std::exception& error) {
            log::error("the record's picture can't be kept: {}", error.what());
        }
    }
    return std::make_shared<const Picture>(std::move(picture));
}

} // namespace toehold
