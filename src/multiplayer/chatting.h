#pragma once

#include "multiplayer/chat_records.h"
#include "net/protocol.h"
#include "scene/behaviour.h"

namespace toehold {

class Button;
class MultiplayerHandler;
class ScreenKeyboard;
class ScrollView;
class TextInput;

/// The chat of a match, with the server's news among its lines. It hides itself when things go quiet.
class Chatting final : public Behaviour {
public:
    static inline Handle<Chatting> Ins;

    Template chatprefeb;           ///< a chat line
    Template serverleftchatprefeb; ///< a line of news
    Template someonewinchatprefeb;
    Handle<Object> parent; ///< holds the lines, oldest first
    Handle<Button> ChatBtn;
    Handle<TextInput> inputfield;
    Handle<ScrollView> scrollrect;
    float AutoDisableTime = 8; ///< seconds
    float currenttime = 0;     ///< seconds until the list hides
    std::string username;
    Handle<ScreenKeyboard> keyboard;
    int userChatCharacterLimit = 20; ///< UTF-16 code units
    int MaxMessageLimit = 10;        ///< lines
    Handle<MultiplayerHandler> multiplayerHandler;

    void describe(Fields& f) override;

    void SendChatMessage(const std::string& mess);
    void OpenKeyboard();
    void EnableChats(bool enable);
    void OnRecieveMessage(const ServerChat& chat);
    void OnRecieveGameMessage(const ServerGameMessage& mess);
    void SetMaxMessageLimit();
    void SetContentToMaxVertical();
    Routine SetContentToMaxVerticalDelayed();

    // On the server.
    void OnServerMessage(net::Connection conn, const ServerChat& chat);
    void OnPlayerLeftGame(net::Connection conn, net::ConnectionState state);
    void SendServerGameMessage(const ServerGameMessage& mess);

    // For trying the layout out.
    void TestSpawn();
    Routine testspawn2();
    void TestDelete();

private:
    void onWake() override { Ins = this; }
    void onStart() override;
    void onFrame() override;

    void toggleInputField();
    void showForAWhile();
    void addLine(const Template& style, std::string text);
    void removeOldestLine();
};

} // namespace toehold
