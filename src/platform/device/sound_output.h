#pragma once

#include <memory>
#include <vector>

namespace toehold {

/// Makes the world's sounds heard, through OpenAL. With no sound card it says so once and stays silent.
class SoundOutput {
public:
    enum class Destination {
        SoundCard,
        Loopback, ///< mixes only when `record` asks
    };
    static constexpr int loopbackRate = 44100;

    explicit SoundOutput(Destination destination = Destination::SoundCard);
    ~SoundOutput();

    bool isOpen() const { return speakers_ != nullptr; }

    /// Call after each frame. Throws `ContentError` for a clip that can't be decoded.
    void update();

    /// The next `frames` of a loopback output, left and right in turn.
    std::vector<float> record(int frames);

private:
    class Speakers;
    std::unique_ptr<Speakers> speakers_;
};

} // namespace toehold
