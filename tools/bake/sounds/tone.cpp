/*
 * Synthesizes a single tone as a run of samples. `render` makes the raw wave, then passes it
 * through breath, vowels, drive and filters, and shapes its loudness last. What changes over the
 * tone is a `Contour` that `along` reads by progress, where 1 is the end of `length`; the release
 * lies beyond that, so contours hold their last point through it. The random draws come from the
 * caller's generator, so their order is part of the result.
 */
#include "sounds/tone.h"

#include "sounds/filter.h"

#include "core/fields.h"
#include "core/random.h"

#include <array>
#include <stdexcept>

namespace toehold::bake {
namespace {

constexpr float turn = 2 * std::numbers::pi_v<float>;
constexpr float sampleTime = 1.f / sampleRate;
// The logarithm of 1000, so a level multiplied by `exp(-sixtyDecibels)` is down to a thousandth.
constexpr float sixtyDecibels = 6.9078f;   // as a natural logarithm
constexpr std::size_t controlInterval = 8; // samples between updates of what changes slowly

/// Rounded at every point, so that a glide has no corners to hear.
template <class T> T along(const std::vector<T>& points, float progress) {
    // For the points 100, 200, 400 and a progress of 0.625, `place` is 1.25, a quarter of the way
    // from 200 to 400; the rounding turns that quarter into 0.2, which gives about 241. A lone
    // point holds throughout, but there must be at least one.
    const float place = std::clamp(progress, 0.f, 1.f) * float(points.size() - 1);
    const auto index = std::size_t(place);
    const float part = place - float(index);
    return glm::mix(points[index], points[std::min(index + 1, points.size() - 1)],
                    (part + glm::smoothstep(0.f, 1.f, part)) / 2);
}

/// A smooth random signal from -1 to 1 that changes about `hertz` times a second.
Contour wander(float hertz, float seconds, Random& random) {
    // Two points more than the product, so that even 0 Hz leaves a glide between two points: 5 Hz
    // over 2 s gives 12.
    Contour points(std::size_t(hertz * seconds) + 2);
    for (float& point : points) point = random.between(-1.f, 1.f);
    return points;
}

/// The tone's frequency at every sample.
Samples frequencies(const Tone& tone, float factor, float length, Random& random) {
    const Contour drift = wander(tone.wobble.x, length, random);
    Samples hertz(sampleCount(length + tone.release));
    for (std::size_t i = 0; i < hertz.size(); ++i) {
        const float time = float(i) * sampleTime;
        if (i % controlInterval != 0) {
            hertz[i] = hertz[i - 1];
            continue;
        }
        const float semitones =
            tone.vibrato.y * std::sin(turn * tone.vibrato.x * time) + tone.wobble.y * along(drift, time / length);
        hertz[i] = factor * along(tone.pitch, time / length) * std::exp2(semitones / 12);
    }
    return hertz;
}

/// A saw whose edge is rounded over two samples, which keeps it from aliasing.
float saw(float phase, float step) {
    // `after` counts only in the first step past the wrap and `before` only in the last step ahead
    // of it. Both pull the value to 0 at the wrap itself, so the fall from 1 to -1 passes through
    // the middle.
    const float after = std::max(0.f, 1 - phase / step);
    const float before = std::max(0.f, 1 - (1 - phase) / step);
    return 2 * phase - 1 + after * after - before * before;
}

float oscillator(Wave wave, float phase, float step) {
    switch (wave) {
    // The quarter shift makes the triangle start at 0 and rise, as the sine does.
    case Wave::triangle: return 1 - 4 * std::abs(glm::fract(phase + 0.25f) - 0.5f);
    case Wave::saw: return saw(phase, step);
    // Two saws half a cycle apart cancel each other's slopes, leaving -1 in the first half and 1
    // in the second, with both edges rounded.
    case Wave::square: return saw(phase, step) - saw(glm::fract(phase + 0.5f), step);
    default: return std::sin(turn * phase);
    }
}

void addPartial(Samples& out, const Tone& tone, const Samples& hertz, Vec3 partial) {
    constexpr float highestStep = 0.4f, inaudible = 1e-4f;
    // Takes off 1 because `shapeLoudness` applies the tone's own decay to all partials later. With
    // a decay of 2 s and a `partial.z` of 3, the two together fall three times as fast, by 60 dB
    // in 0.67 s.
    const float fall = tone.decay > 0 ? std::exp(-sixtyDecibels * (partial.z - 1) * sampleTime / tone.decay) : 1;
    float level = partial.y;
    double cycles = 0;
    for (std::size_t i = 0; i < out.size() && level > inaudible; ++i, level *= fall) {
        const float step = hertz[i] * partial.x * sampleTime;
        // A partial too high for the sample rate falls silent, but its phase runs on, so it comes
        // back in step when the pitch glides down.
        if (step < highestStep) out[i] += level * oscillator(tone.wave, float(glm::fract(cycles)), step);
        cycles += step;
    }
}

/// A soft burst that circles a delay of one period and is dulled on every round, like a plucked string.
void pluck(Samples& out, float hertz, Random& random) {
    // If a cycle takes 100.3 samples, `period` is 99.8, so `whole` is 99 and `part` 0.8. The
    // delays of 99, 100 and 101 then weigh 0.1, 0.5 and 0.4, which averages 100.3 again.
    const float period = std::max(2.f, sampleRate / hertz - 0.5f); // the averaging delays by half a sample
    const auto whole = std::size_t(period);
    const float part = period - float(whole);
    float burst = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto ago = [&](std::size_t samples) { return samples <= i ? out[i - samples] : 0; };
        burst += 0.3f * (random.between(-1.f, 1.f) - burst);
        out[i] = ((1 - part) * ago(whole) + ago(whole + 1) + part * ago(whole + 2)) / 2;
        if (i < whole) out[i] += burst + 0.4f * std::sin(turn * float(i) / float(whole));
    }
}

Samples source(const Tone& tone, const Samples& hertz, Random& random) {
    Samples out(hertz.size());
    if (tone.wave == Wave::string) {
        // A string takes its pitch from the first sample alone; glides, vibrato and overtones do
        // not reach it.
        pluck(out, hertz.front(), random);
    } else if (tone.wave == Wave::noise || tone.wave == Wave::rumble) {
        const float follow = tone.wave == Wave::noise ? 1 : 0.03f;
        float level = 0;
        for (float& sample : out) sample = level += follow * (random.between(-1.f, 1.f) - level);
    } else {
        addPartial(out, tone, hertz, Vec3(1));
        for (const Vec3& overtone : tone.overtones) addPartial(out, tone, hertz, overtone);
    }
    return out;
}

/// The first four resonances of a grown-up's mouth, in Hz.
Vec4 formantsOf(char vowel) {
    constexpr std::string_view letters = "aeiou@m";
    constexpr std::array<Vec4, letters.size()> formants{{{760, 1220, 2600, 3500},
                                                         {520, 1850, 2550, 3500},
                                                         {290, 2250, 2950, 3600},
                                                         {480, 820, 2550, 3400},
                                                         {320, 760, 2350, 3300},
                                                         {600, 1250, 2500, 3400},
                                                         {240, 1000, 2200, 3300}}};
    if (letters.find(vowel) == letters.npos)
        throw std::invalid_argument(std::string("a vowel is one of ") + letters.data());
    return formants[letters.find(vowel)];
}

void speak(Samples& samples, const Tone& tone, float lengthInSamples) {
    constexpr Vec4 bandwidths{130, 150, 240, 320};
    std::vector<Vec4> shapes;
    for (const char vowel : tone.vowels) shapes.push_back(formantsOf(vowel));
    for (int formant = 0; formant < 4; ++formant) {
        Filter filter;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (i % controlInterval == 0) {
                const float hertz = along(shapes, float(i) / lengthInSamples)[formant];
                // `mouth` moves the resonance but not its sharpness, which comes from the
                // undivided frequency. The filters run in series, each on the output of the one
                // before.
                filter.tune(hertz / tone.mouth, hertz / bandwidths[formant]);
            }
            samples[i] = filter(samples[i]).low;
        }
    }
    // A real mouth has more, whose skirts keep the upper ones from sounding muffled.
    for (const float hertz : {4500.f, 5500.f}) {
        Filter filter;
        filter.tune(hertz / tone.mouth, 4);
        for (float& sample : samples) sample = filter(sample).low;
    }
}

void sweep(Samples& samples, const Contour& hertz, float Filter::Outputs::*output, float resonance,
           float lengthInSamples) {
    Filter filter;
    for (std::size_t i = 0; i < samples.size() && !hertz.empty(); ++i) {
        if (i % controlInterval == 0) filter.tune(along(hertz, float(i) / lengthInSamples), resonance);
        samples[i] = filter(samples[i]).*output;
    }
}

void scalePeakTo(Samples& samples, float wanted) {
    // Not zero, so that silence is not divided by zero below.
    float peak = 1e-20f;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    for (float& sample : samples) sample *= wanted / peak;
}

/// Attack and release keep equal power, so that a loop's end can fade over its own start.
void shapeLoudness(Samples& samples, const Tone& tone, float length, Random& random) {
    const Contour drift = wander(tone.flutter.x, length, random);
    const auto fade = [](float part) { return part >= 1 ? 1 : std::sin(turn / 4 * part); };
    const float fall = tone.decay > 0 ? std::exp(-sixtyDecibels * sampleTime / tone.decay) : 1;
    float level = 1;
    for (std::size_t i = 0; i < samples.size(); ++i, level *= fall) {
        const float time = float(i) * sampleTime;
        float gain = level * fade(time / tone.attack) * fade(float(samples.size() - 1 - i) * sampleTime / tone.release);
        // The swing runs from 0 to 1 and only ever lowers the gain: a depth of 0.5 moves it
        // between 1 and 0.5, starting at 1.
        if (tone.tremolo.y > 0) gain *= 1 - tone.tremolo.y * (1 - std::cos(turn * tone.tremolo.x * time)) / 2;
        if (tone.flutter.y > 0) gain *= 1 - tone.flutter.y * (1 - along(drift, time / length)) / 2;
        samples[i] *= gain * along(tone.swell, time / length);
    }
}

} // namespace

void read(const Source& source, Contour& contour) {
    const auto points = source.isList() ? readAs<std::vector<float>>(source) : std::vector{readAs<float>(source)};
    // `along` needs a point to read, so an empty list is refused here.
    if (points.empty()) source.fail("expected at least one value");
    contour.assign(points.begin(), points.end());
}

void Tone::describe(Fields& f) {
    f("wave", wave)("pitch", pitch)("overtones", overtones)("vibrato", vibrato)("wobble", wobble);
    f("length", length)("attack", attack)("decay", decay)("release", release)("swell", swell);
    f("tremolo", tremolo)("flutter", flutter)("gain", gain);
    f("breath", breath)("vowels", vowels)("mouth", mouth)("drive", drive);
    f("lowpass", lowpass)("highpass", highpass)("bandpass", bandpass)("resonance", resonance)("stages", stages);
}

Samples render(const Tone& tone, float pitchFactor, float noteLength, Random& random) {
    // A decay outranks the note: a tone with a decay of 0.5 s and no `length` lasts 0.5 s plus its
    // release, however long the note is.
    const float length = tone.length > 0 ? tone.length : tone.decay > 0 ? tone.decay : noteLength;
    if (length <= 0) throw std::invalid_argument("a tone needs a length, a decay or notes");
    if (tone.attack < 0.001f || tone.release < 0.001f)
        throw std::invalid_argument("an attack or release under a millisecond clicks");
    if (tone.stages < 1) throw std::invalid_argument("a filter has at least one stage");

    const float lengthInSamples = length * sampleRate;
    Samples samples = source(tone, frequencies(tone, pitchFactor, length, random), random);
    if (tone.breath != Contour{0})
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] =
                std::lerp(samples[i], random.between(-1.f, 1.f), along(tone.breath, float(i) / lengthInSamples));
    if (!tone.vowels.empty()) speak(samples, tone, lengthInSamples);
    if (tone.drive > 0) {
        // Sets the peak first, so that the grit does not depend on how loud the earlier steps came
        // out. At a drive of 1 the peak is bent to 0.76; at 5 much of the wave is pressed flat
        // near 1.
        scalePeakTo(samples, tone.drive);
        for (float& sample : samples) sample = std::tanh(sample);
    }
    for (int stage = 0; stage < tone.stages; ++stage) {
        sweep(samples, tone.lowpass, &Filter::Outputs::low, tone.resonance, lengthInSamples);
        sweep(samples, tone.highpass, &Filter::Outputs::high, tone.resonance, lengthInSamples);
        sweep(samples, tone.bandpass, &Filter::Outputs::band, tone.resonance, lengthInSamples);
    }
    // Follows the drive and the filters, so that `tanh` does not flatten the fades and the
    // filters' ringing is faded out too.
    shapeLoudness(samples, tone, length, random);
    scalePeakTo(samples, tone.gain);
    return samples;
}

} // namespace toehold::bake
