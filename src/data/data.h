#pragma once

#include "core/assets.h"
#include "scene/template.h"
#include "ui/sprite.h"

#include <array>
#include <string>
#include <vector>

namespace toehold {

class Fields;
struct AnimatorController;
struct AudioClip;
struct Skeleton;

enum class ENVIROMENT { production, development };
constexpr auto enumNames(ENVIROMENT) { return std::array{"production", "development"}; }

enum class SkinLevel { RARE, EPIC, MYTHIC };
constexpr auto enumNames(SkinLevel) { return std::array{"RARE", "EPIC", "MYTHIC"}; }

/// The game's configuration, from "DATA.json". Nothing changes it while the game runs.
struct DATA {
    /// The first four are the profile's counters of the same name.
    enum class AchievementType { FallinWater, Jumpingg, LedgeGrab, TotalFeetDitance, CompleteGameinTime };

    struct _Character {
        std::string _name;
        Template _obj;
        Asset<Skeleton> _avatar;
        Sprite _sprite; ///< the shop's tile
        SkinLevel _level = SkinLevel::RARE;
        int MoneyPrice = 0;      ///< coins; 0 or less needs no purchase
        bool DarkheroCh = false; ///< wears the dark-hero badge in the shop

        void describe(Fields& f);
    };

    struct _achievementsDetail {
        std::string _name;   ///< "@" breaks the line
        std::string id;      ///< what the profile stores, so never change it
        int Targetscore = 0; ///< a counter must exceed it; a best time, in seconds, must be under it
        AchievementType type = AchievementType::FallinWater;

        void describe(Fields& f);
    };

    struct _multiplayerScenedata {
        std::string scenename;
        std::string name;
        std::vector<int> rewardamount; ///< coins for the first, second and third place
        Sprite icon;
        bool inRotation = true; ///< otherwise only a server that is given its name plays it

        void describe(Fields& f);
    };

    struct _WinnerReward {
        std::string winnerrenk; ///< the label of one finishing place

        void describe(Fields& f);
    };

    ENVIROMENT environment = ENVIROMENT::production;
    bool IgnoreSighin = false;      ///< for testing: signs in as "TestingID"
    bool IgnoreInappUpdate = false; ///< for testing: skips the update check
    bool TestingScene = false;
    bool TestLocally = false; ///< for testing: the lobby joins a local server, without matchmaking

    std::vector<_Character> characters; ///< the index is the id that profiles and races use, so only ever append
    std::vector<_achievementsDetail> achievements;

    Asset<AnimatorController> _normalanimController;
    Asset<AnimatorController> _monsteranimController;
    Asset<Skeleton> _normalavatar;
    Asset<Skeleton> _monsteravatar;

    std::vector<_multiplayerScenedata> multiplayerscenedata; ///< by the map index that the server announces
    float MultiplayerMatchSessesionTimout = 780;             ///< seconds
    _multiplayerScenedata _testingscene;

    Asset<AudioClip> soundWaterfall;
    Asset<AudioClip> soundJump;
    std::vector<Asset<AudioClip>> soundBouncepad; ///< by a pad's sound id
    Asset<AudioClip> soundGrabledge;
    Asset<AudioClip> soundFootstep;

    Template podium;
    std::vector<_WinnerReward> winnerrewards; ///< by place, from the first

    /// Null when there is no such file.
    static Asset<DATA> Instance() { return named("DATA"); }
    static Asset<DATA> named(const std::string& name);

    static DATA load(const std::string& name);
    void describe(Fields& f);
};

constexpr auto enumNames(DATA::AchievementType) {
    return std::array{"FallinWater", "Jumpingg", "LedgeGrab", "TotalFeetDitance", "CompleteGameinTime"};
}

} // namespace toehold
