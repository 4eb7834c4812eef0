/*
 * Keeps the match labels current and celebrates finishers. Starting takes the match length from
 * the handler; the frame step then counts it down locally, while a coroutine rewrites the player
 * count once a second. AddWinner reveals the banner of one place and sets off the flash, two
 * chained fades that end by hiding the image.
 */
#include "multiplayer/multiplayer_ui_manager.h"

#include "data/sound_manager.h"
#include "data/zelk.h"
#include "input/input.h"
#include "multiplayer/multiplayer_handler.h"
#include "net/network_manager.h"
#include "ui/image.h"
#include "ui/label.h"

namespace toehold {

TOEHOLD_COMPONENT(MultiplayerUIManager);

void MultiplayerUIManager::_gameplaypanel::describe(Fields& f) {
    f("playercountText", playercountText)("GameEndTimer", GameEndTimer);
}

void MultiplayerUIManager::_TopWinnerData::describe(Fields& f) { f("obj", obj)("winnername", winnername); }

void MultiplayerUIManager::describe(Fields& f) {
    f("gameplaypanel", gameplaypanel)("pause", pause)("topwinner", topwinner)("flashimage", flashimage);
    f("flashcolor", flashcolor)("normalcolor", normalcolor)("flashduration", flashduration);
}

void MultiplayerUIManager::onStart() {
    // Returning here leaves handler and clientManager unset and starts no counting, so
    // UpdatePlayerCount tests both pause and clientManager.
    if (pause) return;
    for (const _TopWinnerData& banner : topwinner) banner.obj->setActive(false);
    flashimage->object().setActive(false);
    handler = MultiplayerHandler::instance;
    clientManager = NetworkManager::instance;
    timer = handler->matchsessiontimeout;
    run(countPlayers());
}

void MultiplayerUIManager::onFrame() {
    if (!pause) UpdateTimer();
}

Routine MultiplayerUIManager::countPlayers() {
    for (;;) {
        UpdatePlayerCount();
        co_await seconds(1);
    }
}

void MultiplayerUIManager::UpdateTimer() {
    if (timer <= 0) return;
    // The clamp ends the countdown at exactly zero: 0.01 left less a frame of 0.016 gives 0, which
    // still reaches the label before later frames return early.
    timer = std::max(0.f, timer - deltaTime());
    gameplaypanel.GameEndTimer->text = Zelk::TimeFormat(timer);
}

void MultiplayerUIManager::UpdatePlayerCount() {
    if (!pause && clientManager)
        gameplaypanel.playercountText->text = std::to_string(clientManager->client.clients().size());
}

void MultiplayerUIManager::AddWinner(int place, const std::string& name) {
    // at() throws for a place without a banner; a negative place becomes a huge index and throws
    // too.
    const _TopWinnerData& banner = topwinner.at(static_cast<std::size_t>(place));
    banner.obj->setActive(true);
    banner.winnername->text = name;
    banner.obj->setLocalScale(Vec3(0.5f));
    tweenScale(*this, *banner.obj, Vec3(1), 0.5f).ease(Ease::OutBack);
    input().vibrate(200);
    FlashNow();
}

void MultiplayerUIManager::FlashNow() {
    flashimage->object().setActive(true);
    flashimage->color = normalcolor;
    // Two finishers close together would otherwise leave two fades writing one colour, and the
    // older one could hide the image during the newer flash.
    t_flash_1.kill();
    t_flash_2.kill();
    SoundManager::instance->PlayThisClip(SoundManager::MatchFlash);
    t_flash_1 = fadeFlash(flashcolor).onComplete([this] {
        t_flash_2 = fadeFlash(normalcolor).onComplete([this] { flashimage->object().setActive(false); });
    });
}

Tween MultiplayerUIManager::fadeFlash(Color to) {
    // Each fade takes half the duration, so 0.4 gives 0.2 seconds up and 0.2 down.
    return tweenField(*this, *flashimage, &Image::color, to, flashduration / 2).ease(Ease::Linear);
}

} // namespace toehold
