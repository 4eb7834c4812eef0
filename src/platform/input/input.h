#pragma once

#include "input/keys.h"
#include "scene/world.h"

#include <bitset>

namespace toehold {

/// A finger on the screen. Positions are in pixels from the bottom left corner, with y up.
struct Touch {
    enum class Stage { Began, Moved, Stationary, Ended };

    int finger = 0;
    Stage stage = Stage::Began;
    Vec2 position{0};
    Vec2 delta{0}; ///< since the last frame
};

/// What the player is doing in this frame. A window or a playtest feeds it between frames; the game reads it.
class Input final : public System {
public:
    static constexpr int mouseFinger = 100; ///< a click is a touch of this finger
    static constexpr int firstStandInFinger = 200;

    // Reading

    /// While a text field has the focus these see only the gamepad, Escape and Enter.
    bool isHeld(Key key) const { return hears(key) && held_[index(key)]; }
    bool wentDown(Key key) const { return hears(key) && down_[index(key)]; }
    bool backPressed() const { return wentDown(Key::Escape) || wentDown(Key::PadStart); }

    /// WASD, the arrows or the left stick; no longer than 1.
    Vec2 moveAxes() const;
    /// With y up.
    Vec2 rightStick() const { return rightStick_; }
    /// Pixels in this frame, with y up.
    Vec2 mouseDelta() const { return frame_.mouseDelta; }
    Vec2 mousePosition() const { return mousePosition_; }
    /// Notches in this frame, positive away from the player.
    float wheel() const { return frame_.wheel; }
    /// Radians a second about the device's axes; zero while the gyroscope is off.
    Vec3 rotationRate() const { return gyroscopeOn ? rotationRate_ : Vec3(0); }

    /// In the order in which the fingers came down. A touch is seen to begin in one frame and to end in a later one.
    const std::vector<Touch>& touches() const { return touches_; }

    /// For the text field that has the focus: this frame's text, and the keys that went down or repeated.
    const std::string& typedText() const { return frame_.text; }
    const std::vector<Key>& typedKeys() const { return frame_.keys; }

    enum class Device { Keyboard, Gamepad, Touchscreen };
    /// What the player used last, so that hints can name the right button.
    Device lastDevice() const { return lastDevice_; }

    // What the game asks of the device

    bool typing = false;        ///< a text field has the focus
    bool mouseCaptured = false; ///< the pointer is hidden and held, and only its motion counts
    bool gyroscopeOn = false;
    Event<int> vibrate;                 ///< milliseconds
    Event<const std::string&> copyText; ///< to the clipboard
    Event<const std::string&> openLink; ///< an http or https address, in the browser

    // Feeding

    Vec2 screenSize{1280, 720}; ///< pixels

    void press(Key key);
    void release(Key key);
    void type(std::string_view text) { next_.text += text; }
    void moveMouse(const Vec2& position, const Vec2& delta);
    void turnWheel(float notches) { next_.wheel += notches; }
    void setLeftStick(const Vec2& tilt);
    void setRightStick(const Vec2& tilt);
    void setRotationRate(const Vec3& rate) { rotationRate_ = rate; }
    /// Puts a finger down, or moves one that is down.
    void touch(int finger, const Vec2& position);
    void lift(int finger);
    /// Adds a touch, for this frame alone, on behalf of a key, a stick or the captured mouse.
    void addStandIn(const Touch& touch) { touches_.push_back(touch); }
    /// Lets go of everything, as when the window loses the focus.
    void releaseAll();

    void run(Phase phase) override;

private:
    /// What adds up between two frames.
    struct Gathered {
        Vec2 mouseDelta{0};
        float wheel = 0;
        std::string text;
        std::vector<Key> keys;
    };

    struct FingerEvent {
        int finger;
        std::optional<Vec2> position; ///< none when it lifts
    };

    static size_t index(Key key) { return static_cast<size_t>(key); }
    bool hears(Key key) const { return !typing || isPadButton(key) || key == Key::Escape || key == Key::Enter; }
    void updateKeys();
    void updateTouches();

    std::bitset<keyCount> held_, down_;
    std::bitset<keyCount> physical_, struck_; ///< down now; pressed since the last frame
    Gathered frame_, next_;
    Vec2 leftStick_{0}, rightStick_{0}, mousePosition_{0};
    Vec3 rotationRate_{0};
    std::vector<Touch> touches_;
    std::vector<FingerEvent> fingerEvents_;
    Device lastDevice_ = Device::Keyboard;
};

inline Input& input() { return world().system<Input>(); }

} // namespace toehold
