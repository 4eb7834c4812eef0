/*
 * Mixes the layers of one take of a sound into one or two channels of samples and brings them to
 * the wanted loudness. `mixDown` has a `Desk` render the layers and add them into shared channels,
 * which then pass through reverb, offset removal, folding for a loop, loudness and the check of
 * peaks, in that order. One generator, seeded with the take's number, is drawn from in the order
 * of play, so adding or moving a draw changes what the later ones give.
 */
#include "sounds/sound.h"

#include "sounds/filter.h"
#include "sounds/loudness.h"
#include "sounds/reverb.h"
#include "sounds/score.h"

#include "core/fields.h"
#include "core/random.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

namespace toehold::bake {
namespace {

using Channels = std::vector<Samples>;

/// Collects the layers of one sound.
class Desk {
public:
    Desk(const Sound& sound, const Instruments& instruments, int take)
        : channels(sound.stereo ? 2 : 1), sound_(sound), instruments_(instruments), take_(take),
          random_(std::uint64_t(take)) {}

    void play(const Layer& layer) {
        // A layer without notes gets one note of zero steps, hence of length 0, so its tones need
        // a `length` or `decay` of their own, or `render` throws.
        const Score score = layer.notes.empty() ? Score{{{0, 0, 1, {1}}}, 0} : readScore(layer.notes, layer.rhythm);
        // Drawn once for the whole layer, so that its notes keep their intervals and timing among
        // themselves.
        const Stray stray = strayOf();
        for (const float start : layer.at)
            for (int round = 0; round < layer.repeat; ++round)
                for (const Note& note : score.notes)
                    playNote(layer, note, start + stray.lateness + timeOf(round * score.steps + note.step), stray);
    }

    Channels channels;

private:
    /// How one layer of a take differs from the same layer of the others.
    struct Stray {
        float lateness = 0; ///< seconds
        float pitch = 1, gain = 1;
    };

    Stray strayOf() {
        constexpr float gainDecibels = 2;
        const Takes& takes = sound_.takes;
        if (takes.count <= 1) return {};
        // Each take has a share of the range of pitches to itself, so that no two sound alike by chance.
        const float pitch = 2 * (float(take_ - 1) + random_.unit()) / float(takes.count) - 1;
        // With 4 takes, `pitch` runs from -1 to -0.5 for take 1 and from 0.5 to 1 for take 4; at 2
        // semitones, take 1 thus plays 1 to 2 semitones flat.
        return {takes.lateness * random_.unit(), std::exp2(takes.semitones * pitch / 12),
                std::pow(10.f, gainDecibels * random_.between(-1.f, 1.f) / 20)};
    }

    // At a tempo of 240 a step takes 0.25 s; with a swing of 0.2, step 1 comes at 0.3 s instead of
    // 0.25, and step 2 still at 0.5.
    float timeOf(int step) const { return (float(step) + (step % 2 ? sound_.swing : 0)) * 60 / sound_.tempo; }

    void playNote(const Layer& layer, const Note& note, float time, const Stray& stray) {
        constexpr float unevenness = 0.15f; // no player strikes twice alike
        // Taken between two swung times: with that swing, a note of one step lasts 0.3 s from step
        // 0 but 0.2 s from step 1.
        const float length = timeOf(note.step + note.steps) - timeOf(note.step);
        const bool scattered = layer.scatter.x > 1;
        for (const float pitch : note.pitches) {
            for (int copy = 0; copy < int(layer.scatter.x); ++copy) {
                const float factor = stray.pitch * pitch * std::exp2(layer.scatter.z * random_.between(-1.f, 1.f) / 12);
                const float start = time + layer.scatter.y * random_.unit();
                const float pan = scattered ? random_.between(-0.8f, 0.8f) : layer.pan;
                float gain = stray.gain * note.force * (scattered ? random_.between(0.3f, 1.f) : 1);
                if (!layer.notes.empty()) gain *= 1 - unevenness * random_.unit();
                // `render` already brings the layer's own tone to the layer's `gain`. An
                // instrument's tones come out at their own gains, so the layer's gain and the
                // first point of its pitch are applied on top.
                if (layer.instrument.empty()) add(render(layer, factor, length, random_), start, gain, pan);
                else
                    for (const Tone& tone : tonesOf(layer.instrument))
                        add(render(tone, factor * layer.pitch.at(0), length, random_), start, gain * layer.gain, pan);
            }
            time += layer.strum;
        }
    }

    const std::vector<Tone>& tonesOf(const std::string& instrument) const {
        if (!instruments_.contains(instrument))
            throw std::invalid_argument("there is no instrument \"" + instrument + "\"");
        return instruments_.at(instrument);
    }

    void add(const Samples& samples, float time, float gain, float pan) {
        if (time < 0) throw std::invalid_argument("nothing can play before the start");
        const std::size_t offset = sampleCount(time);
        for (std::size_t side = 0; side < channels.size(); ++side) {
            Samples& channel = channels[side];
            // The squares of the two shares add up to 2, so panning keeps the power: a pan of 0.8
            // gives 0.45 on the left and 1.34 on the right, the middle 1 on both.
            const float share = sound_.stereo ? std::sqrt(1 + (side == 0 ? -pan : pan)) : 1;
            channel.resize(std::max(channel.size(), offset + samples.size()));
            for (std::size_t i = 0; i < samples.size(); ++i) channel[offset + i] += samples[i] * gain * share;
        }
    }

    const Sound& sound_;
    const Instruments& instruments_;
    int take_;
    Random random_;
};

/// An offset from zero would thump whenever the sound starts or stops.
void removeOffset(Samples& channel) {
    constexpr float lowestHertz = 25, settlingSeconds = 0.1f;
    // Gives the filter room to settle, so that the end is not cut off mid-swing.
    channel.resize(channel.size() + sampleCount(settlingSeconds));
    Filter filter;
    filter.tune(lowestHertz, 0.7f);
    for (float& sample : channel) sample = filter(sample).high;
}

// Goes round as often as it takes: with a length of 100, sample 250 lands on 50. A channel shorter
// than the loop is filled up with silence.
void foldIntoLoop(Samples& channel, std::size_t length) {
    for (std::size_t i = length; i < channel.size(); ++i) channel[i % length] += channel[i];
    channel.resize(length);
}

void setLoudness(Channels& channels, float lufs) {
    const double measured = loudnessOf(channels);
    if (!std::isfinite(measured)) throw std::invalid_argument("it is silent");
    const float gain = std::pow(10.f, float(lufs - measured) / 20);
    for (Samples& channel : channels)
        for (float& sample : channel) sample *= gain;
}

void checkPeaks(const Channels& channels, float lufs) {
    constexpr float ceiling = 0.708f; // -3 dB, which leaves room for resampling
    float peak = 0;
    for (const Samples& channel : channels)
        for (const float sample : channel) peak = std::max(peak, std::abs(sample));
    // Peaks scale with the loudness, so the message can name the highest level that fits: a peak
    // of 1 at -14 LUFS is 3 dB over, which gives -17.
    if (peak > ceiling)
        throw std::invalid_argument(fmt::format("its peaks clip above {:.1f} LUFS: soften its attacks, or lower it",
                                                lufs - 20 * std::log10(peak / ceiling)));
}

void trimSilence(Channels& channels) {
    constexpr float silence = 2e-4f; // -74 dB
    std::size_t length = channels[0].size();
    while (length > 1 && std::abs(channels.front()[length - 1]) < silence &&
           std::abs(channels.back()[length - 1]) < silence)
        --length;
    for (Samples& channel : channels) channel.resize(length);
}

} // namespace

void Layer::describe(Fields& f) {
    Tone::describe(f);
    f("instrument", instrument)("at", at)("notes", notes)("rhythm", rhythm)("repeat", repeat);
    f("strum", strum)("scatter", scatter)("pan", pan);
}

void Sound::describe(Fields& f) {
    f("layers", layers)("kind", kind)("loudness", loudness)("takes", takes)("tempo", tempo)("swing", swing);
    f("reverb", reverb)("loop", loop)("stereo", stereo);
}

void read(const Source& source, Takes& takes) {
    if (!source.isList() || source.size() != 3) source.fail("takes are [count, seconds, semitones]");
    const double count = source[0].number();
    if (count < 1 || count != std::floor(count) || count > std::numeric_limits<int>::max())
        source[0].fail("a sound has a whole number of takes, from 1");
    takes = {int(count), readAs<float>(source[1]), readAs<float>(source[2])};
}

std::vector<Samples> mixDown(const Sound& sound, const Instruments& instruments, int take) {
    if (take < 1 || take > sound.takes.count) throw std::invalid_argument(fmt::format("there is no take {}", take));
    Desk desk(sound, instruments, take);
    for (const Layer& layer : sound.layers) desk.play(layer);
    Channels channels = std::move(desk.channels);
    // Has to come before the folding, so that the reverb's tail also wraps round to the loop's
    // start.
    if (sound.reverb.x > 0 && sound.reverb.y > 0) addReverb(channels, sound.reverb.x, sound.reverb.y);
    for (Samples& channel : channels) {
        removeOffset(channel);
        if (sound.loop > 0) foldIntoLoop(channel, sampleCount(sound.loop));
    }
    setLoudness(channels, sound.loudness);
    // A loop is left untrimmed, as cutting its end would change the time it takes to come round.
    if (sound.loop <= 0) {
        // The silence cut from the end took part in the measure.
        trimSilence(channels);
        setLoudness(channels, sound.loudness);
    }
    checkPeaks(channels, sound.loudness);
    return channels;
}

} // namespace toehold::bake
