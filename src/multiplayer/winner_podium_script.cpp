/*
 * Fills the podium in order of finish: for each place it writes the name, spawns the character's
 * model under the common parent and starts its animation, and then it moves the main camera to a
 * fixed pose. The shorter of the two lists decides how many places are filled, so extra finishers
 * or places are passed over.
 */
#include "multiplayer/winner_podium_script.h"

#include "animation/animator.h"
#include "data/data.h"
#include "graphics/camera.h"
#include "graphics/camera_driver.h"
#include "ui/label.h"

namespace toehold {

TOEHOLD_COMPONENT(WinnerPodiumScript);

void WinnerPodiumScript::_podiumholder::describe(Fields& f) { f("nametext", nametext)("position", position); }

void WinnerPodiumScript::describe(Fields& f) {
    f("podium", podium)("parent", parent)("animcontroller", animcontroller)("cameraposrot", cameraposrot);
}

void WinnerPodiumScript::SetupPodium(const std::vector<_Winners>& winners) {
    const Asset<DATA> data = DATA::Instance();
    for (std::size_t place = 0; place < std::min(winners.size(), podium.size()); ++place) {
        const DATA::_Character& character = data->characters.at(static_cast<std::size_t>(winners[place].characterid));
        podium[place].nametext->text = winners[place].name;
        const Handle<Object> model = world().spawn(character._obj, parent);
        model->setLocalPosition(podium[place].position->localPosition());
        model->setLocalRotation(podium[place].position->localRotation());
        // The first three places are moved on by 0, 0.4 and 0.8 seconds.
        model
            ->add<Animator>([&](Animator& animator) {
                animator.setAvatar(character._avatar);
                animator.setController(animcontroller);
            })
            ->advance(0.4f * static_cast<float>(place)); // so that they don't cheer in step
    }
    Object& camera = Camera::main()->object();
    // Switched off before the pose is set, because a running driver could move the camera away
    // again.
    camera.get<CameraDriver>()->setEnabled(false);
    camera.setPose(cameraposrot->position(), cameraposrot->rotation());
}

} // namespace toehold
