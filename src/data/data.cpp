/*
 * Ties the configuration's fields to the keys of its JSON document and loads it by name. Each
 * `describe` pairs keys with fields, and the nested records describe their own, so renaming a key
 * here means renaming it in the document as well.
 */
#include "data/data.h"

#include "animation/animator_controller.h"
#include "animation/skeleton.h"
#include "audio/audio_clip.h"
#include "core/document.h"
#include "core/picture.h"

namespace toehold {

void DATA::_Character::describe(Fields& f) {
    f("_name", _name)("_obj", _obj)("_avatar", _avatar)("_sprite", _sprite)("_level", _level);
    f("MoneyPrice", MoneyPrice)("DarkheroCh", DarkheroCh);
}

void DATA::_achievementsDetail::describe(Fields& f) {
    // The check needs the id that this line reads. An id "a_b" would come back from a profile's
    // list as two ids, "a" and "b".
    f("_name", _name).required("id", id)("Targetscore", Targetscore)("type", type);
    if (id.empty() || id.find('_') != std::string::npos)
        f.source().fail("an id can't be empty or hold \"_\", which parts the ids in a profile");
}

void DATA::_multiplayerScenedata::describe(Fields& f) {
    f("scenename", scenename)("name", name)("rewardamount", rewardamount)("icon", icon)("inRotation", inRotation);
}

void DATA::_WinnerReward::describe(Fields& f) { f("winnerrenk", winnerrenk); }

void DATA::describe(Fields& f) {
    f("environment", environment)("IgnoreSighin", IgnoreSighin)("IgnoreInappUpdate", IgnoreInappUpdate);
    f("TestingScene", TestingScene)("TestLocally", TestLocally);
    f("characters", characters)("achievements", achievements);
    f("_normalanimController", _normalanimController)("_monsteranimController", _monsteranimController);
    f("_normalavatar", _normalavatar)("_monsteravatar", _monsteravatar);
    f("multiplayerscenedata", multiplayerscenedata)("MultiplayerMatchSessesionTimout", MultiplayerMatchSessesionTimout);
    f("_testingscene", _testingscene);
    f("soundWaterfall", soundWaterfall)("soundJump", soundJump)("soundBouncepad", soundBouncepad);
    f("soundGrabledge", soundGrabledge)("soundFootstep", soundFootstep);
    f("podium", podium)("winnerrewards", winnerrewards);
}

// Looks for the file first, so that a missing one gives null instead of reaching the loader.
Asset<DATA> DATA::named(const std::string& name) {
    return std::filesystem::exists(assetPath(name + ".json")) ? loadAsset<DATA>(name) : nullptr;
}

// Reads the file into a new object on each call, without first checking that it exists.
DATA DATA::load(const std::string& name) {
    DATA data;
    readDocument(assetPath(name + ".json"), data);
    return data;
}

} // namespace toehold
