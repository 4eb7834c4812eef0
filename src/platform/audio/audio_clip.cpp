/*
 * Resolves a sound's name to its WAV files and works out each one's length from its headers.
 * Loading prefers a single file and otherwise gathers numbered takes, and each file goes through
 * the same reader, which walks the chunks in order until it finds samples whose format it already
 * knows.
 */
#include "audio/audio_clip.h"

#include "core/assets.h"
#include "core/content_error.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <fstream>

namespace toehold {
namespace {

static_assert(std::endian::native == std::endian::little, "the headers below are read as they lie in the file");

// Filled straight from the file's bytes, so the fields' order and sizes must stay as they are. The
// size doesn't count this header.
struct ChunkHeader {
    char id[4];
    std::uint32_t size;

    bool is(std::string_view name) const { return std::string_view(id, sizeof id) == name; }
};

struct Format {
    std::uint16_t encoding, channels;
    std::uint32_t framesPerSecond, bytesPerSecond;
    std::uint16_t bytesPerFrame, bitsPerSample;

    bool isPlayable() const {
        constexpr std::uint16_t integers = 1, floats = 3, extensible = 0xfffe;
        // The frame size must agree with the rest: 2 channels of 16 bits make 4 bytes.
        return (encoding == integers || encoding == floats || encoding == extensible) &&
               (channels == 1 || channels == 2) && framesPerSecond > 0 && bytesPerFrame > 0 &&
               bytesPerFrame == channels * bitsPerSample / 8;
    }
};

template <class T> bool readInto(std::istream& in, T& record) {
    return bool(in.read(reinterpret_cast<char*>(&record), sizeof record));
}

} // namespace

std::string AudioClip::fileOf(const std::string& name, std::optional<int> take) {
    return take ? fmt::format("sounds/{}_{}.wav", name, *take) : fmt::format("sounds/{}.wav", name);
}

bool AudioClip::isTakeName(const std::string& name) {
    // Only what follows the last underscore counts: "step_2" is a take, "step_" and "step_2b" are
    // not.
    const std::size_t underscore = name.rfind('_');
    return underscore != name.npos && underscore + 1 < name.size() &&
           std::all_of(name.begin() + std::ptrdiff_t(underscore) + 1, name.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

AudioClip AudioClip::load(const std::string& name) {
    const std::filesystem::path single = assetPath(fileOf(name));
    if (std::filesystem::exists(single)) return {name, {read(single)}};
    AudioClip clip{name, {}};
    // Counting stops at the first gap, so with takes 1, 2 and 4 on disk only two are loaded.
    for (int take = 1;; ++take) {
        const std::filesystem::path file = assetPath(fileOf(name, take));
        if (!std::filesystem::exists(file)) break;
        clip.takes.push_back(read(file));
    }
    if (clip.takes.empty()) throw ContentError(single.string(), "there is no such sound, nor any take of it");
    return clip;
}

AudioClip::Take AudioClip::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string(), "there is no such sound");
    const std::uintmax_t fileSize = std::filesystem::file_size(file);
    std::uintmax_t offset = 0;
    // Holds the offset by reference, so the message names the chunk being read at the time of the
    // fault.
    const auto fault = [&](const char* what) {
        return ContentError(fmt::format("{}: byte {}", file.string(), offset), what);
    };

    ChunkHeader chunk{};
    char kind[4];
    if (!readInto(in, chunk) || !chunk.is("RIFF") || !readInto(in, kind) || std::string_view(kind, 4) != "WAVE")
        throw fault("this is not a WAV file");
    // Starts zeroed and thus unplayable, so a data chunk that precedes the format is passed over.
    Format format{};
    // Seeks from the file's start each time, so it doesn't matter how much of a chunk was read.
    // Odd chunks are followed by a padding byte: one of 5 bytes takes up 8 + 5 + 1 = 14.
    for (offset = sizeof chunk + sizeof kind; readInto(in.seekg(std::streamoff(offset)), chunk);
         offset += sizeof chunk + chunk.size + chunk.size % 2) {
        if (offset + sizeof chunk + chunk.size > fileSize) throw fault("the file is cut short");
        if (chunk.is("fmt ") && !(chunk.size >= sizeof format && readInto(in, format) && format.isPlayable()))
            throw fault("only plain mono and stereo samples can be played");
        // At 4 bytes a frame and 44100 frames a second, 176400 bytes last 1 s. The integer
        // division drops an incomplete last frame.
        if (chunk.is("data") && format.isPlayable() && chunk.size >= format.bytesPerFrame)
            return {file, float(chunk.size / format.bytesPerFrame) / float(format.framesPerSecond)};
    }
    throw fault("the file holds no samples");
}

} // namespace toehold
