/*
 * Runs both ends of the match chat. A client cuts the typed text to length and sends it to the
 * server; the line appears only when the server's broadcast comes back to OnRecieveMessage. The
 * server drops lines that break its rules and sends the others on under the name that
 * MultiplayerHandler gives for the connection. Each line that arrives restarts currenttime, which
 * onFrame counts down until it hides the list.
 */
#include "multiplayer/chatting.h"

#include "data/pdata.h"
#include "input/input.h"
#include "multiplayer/multiplayer_handler.h"
#include "net/network_manager.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/screen_keyboard.h"
#include "ui/scroll_view.h"
#include "ui/text_input.h"

#include <utf8.h>

namespace toehold {

TOEHOLD_COMPONENT(Chatting);

namespace {

/// As many whole characters as fit into so many UTF-16 code units.
std::string cut(const std::string& text, int units) {
    // utf8::next throws on malformed input, so bad sequences are replaced before the walk.
    const std::string valid = utf8::replace_invalid(text);
    auto end = valid.begin();
    // end trails next by one character, so a character that doesn't fit is left out whole. Those
    // above U+FFFF cost two units: with 3 units, "ab" and such a character leave 1 after the "b",
    // then -1, and the result is "ab".
    for (auto next = end; next != valid.end(); end = next) {
        units -= utf8::next(next, valid.end()) > 0xFFFF ? 2 : 1;
        if (units < 0) break;
    }
    return {valid.begin(), end};
}

// Any place after the third gives an empty word.
std::string_view placeWord(const std::string& place) {
    return place == "0" ? "First" : place == "1" ? "Second" : place == "2" ? "Third" : "";
}

} // namespace

void Chatting::describe(Fields& f) {
    f("chatprefeb", chatprefeb)("serverleftchatprefeb", serverleftchatprefeb);
    f("someonewinchatprefeb", someonewinchatprefeb);
    f("parent", parent)("ChatBtn", ChatBtn)("inputfield", inputfield)("scrollrect", scrollrect);
    f("AutoDisableTime", AutoDisableTime)("userChatCharacterLimit", userChatCharacterLimit);
    f("MaxMessageLimit", MaxMessageLimit);
}

void Chatting::onStart() {
    username = PDATA::Username();
    ChatBtn->onClick.subscribe(this, &Chatting::OpenKeyboard);
    multiplayerHandler = MultiplayerHandler::instance;
    if (!NetworkManager::instance) return;
    NetworkManager::instance->client.handlers.on<ServerChat>(this, &Chatting::OnRecieveMessage);
    NetworkManager::instance->client.handlers.on<ServerGameMessage>(this, &Chatting::OnRecieveGameMessage);
}

void Chatting::onFrame() {
    // The keyboard takes Return for itself.
    if (input().wentDown(Key::Enter) && !keyboard) toggleInputField();
    // The text is sent only on Done; closing the keyboard in any other way discards it. Clearing
    // the handle keeps the same text from being sent again in the next frame.
    if (keyboard && keyboard->status() != ScreenKeyboard::Status::Visible) {
        if (keyboard->status() == ScreenKeyboard::Status::Done) SendChatMessage(keyboard->text());
        keyboard = nullptr;
    }
    currenttime -= deltaTime();
    // currenttime starts at 0, so the list hides in the first frames unless a line arrives.
    if (currenttime < 0) EnableChats(false);
}

// One press of Enter opens an empty field, and the next sends its text and closes it. The text has
// to be read before setText clears it. An empty field just closes, because SendChatMessage ignores
// empty text.
void Chatting::toggleInputField() {
    const bool wasOpen = inputfield->object().activeSelf();
    if (wasOpen) SendChatMessage(inputfield->text());
    inputfield->setText("");
    inputfield->object().setActive(!wasOpen);
    if (!wasOpen) inputfield->focus();
}

// The text is shortened here because OnServerMessage refuses an overlong one outright. Client and
// server therefore need the same userChatCharacterLimit.
void Chatting::SendChatMessage(const std::string& mess) {
    if (mess.empty() || !NetworkManager::instance) return;
    NetworkManager::instance->client.broadcast(
        ServerChat{multiplayerHandler->LocalClientID, username, cut(mess, userChatCharacterLimit)});
}

void Chatting::OpenKeyboard() {
    log::info("openkeyboatd");
    keyboard = ScreenKeyboard::open();
}

void Chatting::EnableChats(bool enable) { scrollrect->object().setActive(enable); }

void Chatting::showForAWhile() {
    // Set, not added to: with 8 seconds, the list hides 8 seconds after the latest line, however
    // many came before.
    currenttime = AutoDisableTime;
    EnableChats(true);
}

void Chatting::addLine(const Template& style, std::string text) {
    world().spawn(style, parent)->getInChildren<Label>()->text = std::move(text);
}

void Chatting::OnRecieveMessage(const ServerChat& chat) {
    showForAWhile();
    // Names and messages are players' text, so they are escaped before the markup is put around
    // them; otherwise tags in them would restyle the line.
    const std::string speaker = chat.clientid == multiplayerHandler->LocalClientID
                                    ? "<color=green><size=35>ME"
                                    : "<color=orange><size=35>" + escapeTags(chat.name);
    addLine(chatprefeb, speaker + ":</size></color> " + escapeTags(chat.message));
    SetMaxMessageLimit();
    run(SetContentToMaxVerticalDelayed());
}

void Chatting::OnRecieveGameMessage(const ServerGameMessage& mess) {
    showForAWhile();
    const std::string name = escapeTags(mess.imp_Value);
    if (mess.messageType == ServerGameMessage::PlayerPlaced)
        addLine(serverleftchatprefeb, fmt::format("<color=yellow>{} place</color>  <color=green>{}!</color>",
                                                  placeWord(mess.img_Value2), name));
    if (mess.messageType == ServerGameMessage::PlayerLeft)
        addLine(serverleftchatprefeb, name + " <color=#FF6767>LEFT Game!");
    SetContentToMaxVertical();
    run(SetContentToMaxVerticalDelayed());
}

void Chatting::SetMaxMessageLimit() {
    // With a limit of 10, the eleventh line pushes out the oldest. One call removes one line at
    // most.
    if (std::ssize(parent->children()) > MaxMessageLimit) removeOldestLine();
}

// The list must not be empty, since front() needs an element; the callers look at its size first.
void Chatting::removeOldestLine() {
    Object& oldest = *parent->children().front();
    // Out of the list at once, or a second line in this frame would remove the same one again.
    oldest.setParent(nullptr);
    oldest.destroy();
}

void Chatting::SetContentToMaxVertical() { scrollrect->scrollToEnd(); }

Routine Chatting::SetContentToMaxVerticalDelayed() {
    co_await seconds(0.1f); // by then the list has been laid out anew
    SetContentToMaxVertical();
}

void Chatting::OnServerMessage(net::Connection conn, const ServerChat& chat) {
    // A client may speak only under its own connection's id. The name's length is counted in bytes
    // here, not in characters.
    if (chat.clientid != conn.clientId || chat.name.size() > longestPlayerName) return;
    // Passes only text that cut leaves unchanged, so malformed UTF-8 is dropped as well as an
    // overlong message.
    if (cut(chat.message, userChatCharacterLimit) != chat.message) return;
    const std::string& name = MultiplayerHandler::instance->nameOf(conn, chat.name);
    NetworkManager::instance->server.broadcast(ServerChat{chat.clientid, name, chat.message});
}

void Chatting::OnPlayerLeftGame(net::Connection conn, net::ConnectionState state) {
    const auto& names = MultiplayerHandler::instance->NameAndIDS;
    // A connection can stop before its name is known; without this test at() would throw.
    if (state == net::ConnectionState::Stopped && names.contains(conn.clientId))
        SendServerGameMessage({ServerGameMessage::PlayerLeft, names.at(conn.clientId), ""});
}

void Chatting::SendServerGameMessage(const ServerGameMessage& mess) {
    NetworkManager::instance->server.broadcast(mess);
}

// Calls the receiving handler directly, so the layout can be tried without a server.
void Chatting::TestSpawn() { OnRecieveGameMessage({ServerGameMessage::PlayerLeft, "3543", ""}); }

Routine Chatting::testspawn2() {
    for (;;) {
        OnRecieveMessage({-1, "Pip", "Race you to the top!"});
        co_await seconds(3);
    }
}

void Chatting::TestDelete() {
    if (!parent->children().empty()) removeOldestLine();
    SetContentToMaxVertical();
}

} // namespace toehold
