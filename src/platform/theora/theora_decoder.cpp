/*
 * Decodes Theora video from an Ogg file into RGB pictures. The constructor splits the file into
 * packets, gives the first three to the codec as headers and keeps the rest, so that a packet's
 * index is its frame number. Asking for a frame feeds the codec from a suitable earlier packet up
 * to that frame, then converts the codec's current output. An opener registered during static
 * initialization connects the class to VideoDecoder.
 */
#include "core/content_error.h"
#include "core/files.h"
#include "video/video_decoder.h"

#include <theora/theoradec.h>

#include <cstring>

namespace toehold {
namespace {

using Packet = std::vector<unsigned char>;

/// The packets of an Ogg file's first stream.
std::vector<Packet> packetsOf(const std::string& bytes) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    std::memcpy(ogg_sync_buffer(&sync, std::ssize(bytes)), bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, std::ssize(bytes));

    std::vector<Packet> packets;
    ogg_stream_state stream{};
    for (ogg_page page; ogg_sync_pageout(&sync, &page) > 0;) {
        // A zeroed stream fails the check, so the first page sets the serial number. Pages of
        // other streams are then refused by ogg_stream_pagein().
        if (ogg_stream_check(&stream) != 0) ogg_stream_init(&stream, ogg_page_serialno(&page));
        ogg_stream_pagein(&stream, &page);
        // The packet's bytes belong to the stream and are overwritten later, hence the copy.
        for (ogg_packet packet; ogg_stream_packetout(&stream, &packet) > 0;)
            packets.emplace_back(packet.packet, packet.packet + packet.bytes);
    }
    ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return packets;
}

ogg_packet wrap(Packet& packet) { return {.packet = packet.data(), .bytes = std::ssize(packet)}; }

/// From the studio range of BT.601.
Picture::Pixel toRgb(int luma, int blue, int red) {
    // The factors are scaled by 256, and 128 rounds the later shift. With neutral colour, luma 235
    // gives 65390 >> 8 = 255 and luma 16 gives 0; strong colours go beyond that and need the
    // clamp.
    const int y = 298 * (luma - 16) + 128;
    blue -= 128;
    red -= 128;
    const auto channel = [](int scaled) { return std::clamp(scaled >> 8, 0, 255); };
    return {channel(y + 409 * red), channel(y - 100 * blue - 208 * red), channel(y + 516 * blue), 255};
}

/// Keeps the packed frames in memory, which suits videos of some seconds.
class TheoraDecoder final : public VideoDecoder {
public:
    explicit TheoraDecoder(const std::filesystem::path& file) : frames_(packetsOf(readFile(file))) {
        constexpr std::size_t headers = 3;
        th_comment comment{};
        th_setup_info* setup = nullptr;
        th_info_init(&info_);
        bool sound = frames_.size() > headers;
        for (std::size_t i = 0; sound && i < headers; ++i) {
            ogg_packet header = wrap(frames_[i]);
            // The codec accepts the first header only with this mark, which was lost when the
            // packet was copied.
            header.b_o_s = i == 0;
            sound = th_decode_headerin(&info_, &comment, &setup, &header) > 0;
        }
        // Other pixel formats are turned down because convert() halves both coordinates to find a
        // colour sample.
        if (sound && info_.pixel_fmt == TH_PF_420) context_.reset(th_decode_alloc(&info_, setup));
        th_setup_free(setup);
        th_comment_clear(&comment);
        if (!context_) throw ContentError(file.string(), "not a Theora video with 4:2:0 colour");
        frames_.erase(frames_.begin(), frames_.begin() + headers);
    }

    int frameCount() const override { return static_cast<int>(frames_.size()); }
    float framesPerSecond() const override {
        return static_cast<float>(info_.fps_numerator) / static_cast<float>(info_.fps_denominator);
    }

    void decode(int frame, Picture& picture) override {
        // Frames build on earlier ones, so this walks back to a key frame or to the one after the
        // last decoded. With key frames at 0 and 12 and frame 10 decoded, frame 11 takes one
        // packet, 13 takes two, and 5 takes six, from 0. The frame must lie within 0 to
        // frameCount() - 1.
        int first = frame;
        while (first > 0 && first != decoded_ + 1 && !isKeyFrame(first)) --first;
        for (int next = first; next <= frame; ++next) {
            const ogg_packet packet = wrap(frames_[next]);
            th_decode_packetin(context_.get(), &packet, nullptr);
        }
        decoded_ = frame;
        convert(picture);
    }

private:
    bool isKeyFrame(int frame) {
        ogg_packet packet = wrap(frames_[frame]);
        return th_packet_iskeyframe(&packet) == 1;
    }

    void convert(Picture& picture) const {
        th_ycbcr_buffer planes;
        th_decode_ycbcr_out(context_.get(), planes);
        picture.width = static_cast<int>(info_.pic_width);
        picture.height = static_cast<int>(info_.pic_height);
        picture.pixels.resize(info_.pic_width * info_.pic_height);
        for (int y = 0; y < picture.height; ++y) {
            // The visible picture may start inside the larger coded frame, so its offset is added
            // before halving: rows 4 and 5 share colour row 2.
            const int row = y + static_cast<int>(info_.pic_y);
            const unsigned char* const luma = planes[0].data + row * planes[0].stride;
            const unsigned char* const blue = planes[1].data + row / 2 * planes[1].stride;
            const unsigned char* const red = planes[2].data + row / 2 * planes[2].stride;
            Picture::Pixel* out = &picture.at(0, y);
            for (unsigned x = info_.pic_x; x < info_.pic_x + info_.pic_width; ++x)
                *out++ = toRgb(luma[x], blue[x / 2], red[x / 2]);
        }
    }

    std::vector<Packet> frames_;
    th_info info_;
    std::unique_ptr<th_dec_ctx, decltype(&th_decode_free)> context_{nullptr, th_decode_free};
    // Makes frame 0 the next one in sequence.
    int decoded_ = -1;
};

[[maybe_unused]] const bool registered =
    VideoDecoder::registerOpener([](const std::filesystem::path& file) -> std::unique_ptr<VideoDecoder> {
        return std::make_unique<TheoraDecoder>(file);
    });

} // namespace
} // namespace toehold
