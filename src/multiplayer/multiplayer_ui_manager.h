#pragma once

#include "scene/behaviour.h"
#include "tween/tween.h"

namespace toehold {

class Image;
class Label;
class MultiplayerHandler;
class NetworkManager;

/// What a match adds to the screen: the time left, the number of players, and a banner for each of the first three.
class MultiplayerUIManager final : public Behaviour {
public:
    struct _gameplaypanel {
        Handle<Label> playercountText;
        Handle<Label> GameEndTimer;
        void describe(Fields& f);
    };

    struct _TopWinnerData {
        Handle<Object> obj;
        Handle<Label> winnername;
        void describe(Fields& f);
    };

    static inline Handle<MultiplayerUIManager> Instance;

    _gameplaypanel gameplaypanel;
    bool pause = false; ///< leaves the labels and banners as the scene has them
    float timer = 0;    ///< seconds left; for show only, as the server ends the match
    Handle<MultiplayerHandler> handler;
    Handle<NetworkManager> clientManager;
    std::vector<_TopWinnerData> topwinner; ///< by place
    Handle<Image> flashimage;
    Color flashcolor{1, 1, 1, 0.5f};
    Color normalcolor{1, 1, 1, 0};
    float flashduration = 0.4f; ///< seconds, up and down
    Tween t_flash_1, t_flash_2;

    void describe(Fields& f) override;

    void UpdateTimer();
    void UpdatePlayerCount();
    void AddWinner(int place, const std::string& name);
    void FlashNow();

private:
    void onWake() override { Instance = this; }
    void onStart() override;
    void onFrame() override;

    Routine countPlayers();
    Tween fadeFlash(Color to);
};

} // namespace toehold
