/*
 * Plays the mixer's sounds through OpenAL. An update makes a voice for each playback not heard
 * before, brings the voices into line with their playbacks, and then drops those that have
 * finished or faded out. Decoded clips stay in buffers, one per file, which voices share until the
 * output is destroyed. The speakers exist only if both a device and a context could be had;
 * without them `update` does nothing and `record` returns zeros. Their constructor makes the
 * context current, and the OpenAL calls after it depend on that.
 */
#include "device/sound_output.h"

#include "audio/audio_listener.h"
#include "audio/mixer.h"
#include "core/content_error.h"
#include "core/log.h"
#include "scene/world.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.hh>

#include <fcntl.h>
#include <map>
#include <unistd.h>

namespace toehold {
namespace {

// Reads the whole file into 16-bit samples at once. A short read throws just as an unreadable file
// does, and both do so before a buffer is generated. The caller owns the buffer.
ALuint decode(const AudioClip::Take& take) {
    SndfileHandle file(take.file.string());
    std::vector<short> samples(file.error() ? 0 : std::size_t(file.frames() * file.channels()));
    if (file.error() || file.readf(samples.data(), file.frames()) != file.frames())
        throw ContentError(take.file.string(), file.strError());
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, file.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 ALsizei(samples.size() * sizeof(short)), file.samplerate());
    return buffer;
}

/// Null when there is none. The drivers then print a screenful of complaints, for which they have no switch.
ALCdevice* openSoundCard() {
    // Standard error goes to /dev/null only while the device opens; the duplicate in `errors` is
    // the way back to it.
    const int errors = dup(STDERR_FILENO), nowhere = open("/dev/null", O_WRONLY);
    if (errors >= 0) dup2(nowhere, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    dup2(errors, STDERR_FILENO);
    close(errors);
    close(nowhere);
    return device;
}

/// An OpenAL source that follows one playback.
class Voice {
public:
    explicit Voice(ALuint buffer) {
        alGenSources(1, &source_);
        alSourcei(source_, AL_BUFFER, ALint(buffer));
        // The listener is the origin, so a sound that is not spatial keeps OpenAL's default
        // position there, and turning or moving the ears only changes the offsets set in `follow`.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    // The destructor deletes the source, so a copy would delete it a second time.
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice() { alDeleteSources(1, &source_); }

    /// The card keeps its own time, so a clip is left to finish even when the game thinks that it has.
    bool isOver() const {
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state == AL_STOPPED || fadingUpdates_ > updatesToFadeOut;
    }

    void follow(const Playback& playback, const AudioListener* listener) {
        float gain = clamp01(playback.volume);
        if (playback.spatial && listener) {
            const Object& ears = listener->object();
            const Vec3 offset = inverse(ears.rotation()) * (playback.position - ears.position());
            alSource3f(source_, AL_POSITION, offset.x, offset.y, -offset.z); // OpenAL is right-handed
            gain *= playback.falloff.gainAt(length(offset));
        } else if (playback.spatial) {
            // Without ears the sound runs on silently, and it becomes audible in its right place
            // if a listener appears.
            gain = 0;
        }
        // Cutting a sound off would click.
        gain_ = playback.stopped ? gain_ * fadePerUpdate : gain;
        // From a gain of 0.5, stopped updates give 0.15, 0.045 and so on. The seventh leaves about
        // 0.0001 and makes `isOver` true, which is also how a loop ends, since a looping source
        // does not stop by itself.
        fadingUpdates_ += playback.stopped;
        // So would starting in the middle of a wave. OpenAL glides from one gain to the next.
        const bool fadesIn = !started_ && (playback.loop || playback.startTime > 0);
        // `gain_` already holds the full value, so the second update raises a sound that began at
        // 0.
        alSourcef(source_, AL_GAIN, fadesIn ? 0 : gain_);
        alSourcef(source_, AL_PITCH, playback.pitch);
        alSourcei(source_, AL_LOOPING, playback.loop);
        // Runs once, after the gain is set, so that the first samples are not played at the wrong
        // loudness. A source that has finished is not started again.
        if (!std::exchange(started_, true)) {
            alSourcef(source_, AL_SEC_OFFSET, playback.startTime);
            alSourcePlay(source_);
        }
    }

private:
    static constexpr float fadePerUpdate = 0.3f;
    static constexpr int updatesToFadeOut = 6;

    ALuint source_ = 0;
    bool started_ = false;
    float gain_ = 0;
    int fadingUpdates_ = 0;
};

} // namespace

class SoundOutput::Speakers {
public:
    Speakers(ALCdevice* device, ALCcontext* context) : device(device), context_(context) {
        alcMakeContextCurrent(context);
        alDistanceModel(AL_NONE); // `Falloff` does that
    }
    Speakers(const Speakers&) = delete;
    Speakers& operator=(const Speakers&) = delete;

    ~Speakers() {
        // The order matters: OpenAL won't delete a buffer that a source still uses, both need the
        // context to be current, and a device can't be closed while it has a context.
        voices_.clear();
        for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device);
    }

    void update(Mixer& mixer) {
        alListenerf(AL_GAIN, clamp01(AudioListener::volume));
        // `heard` is set before the file is decoded, so a playback gets one voice at most, and a
        // clip that throws is not tried again for that playback. One that was stopped before its
        // first update gets none.
        for (const auto& playback : mixer.playbacks())
            if (!playback->stopped && !std::exchange(playback->heard, true))
                voices_.try_emplace(playback, bufferOf(playback->sound()));
        for (auto& [playback, voice] : voices_) voice.follow(*playback, AudioListener::current());
        std::erase_if(voices_, [](const auto& entry) { return entry.second.isOver(); });
    }

    ALCdevice* const device;

private:
    ALuint bufferOf(const AudioClip::Take& take) {
        if (!buffers_.contains(take.file)) buffers_.emplace(take.file, decode(take));
        return buffers_.at(take.file);
    }

    ALCcontext* const context_;
    std::map<std::filesystem::path, ALuint> buffers_;
    // Sharing ownership lets a voice finish or fade after the mixer has let go of the playback.
    std::map<std::shared_ptr<const Playback>, Voice> voices_;
};

SoundOutput::SoundOutput(Destination destination) {
    // The limiter keeps a pile of loud sounds from clipping.
    std::vector<ALCint> attributes{ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE};
    if (destination == Destination::Loopback)
        attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                             ALC_FLOAT_SOFT, ALC_FREQUENCY, loopbackRate});
    // OpenAL reads the attributes in pairs of name and value until it meets a zero.
    attributes.push_back(0);

    ALCdevice* device = destination == Destination::Loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : openSoundCard();
    if (ALCcontext* context = device ? alcCreateContext(device, attributes.data()) : nullptr) {
        speakers_ = std::make_unique<Speakers>(device, context);
        return;
    }
    // No `Speakers` took over the device, so it has to be closed here.
    if (device) alcCloseDevice(device);
    log::warn("there is no sound card, so the game is silent");
}

SoundOutput::~SoundOutput() = default;

void SoundOutput::update() {
    if (speakers_) speakers_->update(world().system<Mixer>());
}

std::vector<float> SoundOutput::record(int frames) {
    // Two floats per frame: at `loopbackRate`, one second is 44100 frames and 88200 floats.
    std::vector<float> samples(2 * std::size_t(frames));
    if (speakers_) alcRenderSamplesSOFT(speakers_->device, samples.data(), frames);
    return samples;
}

} // namespace toehold
