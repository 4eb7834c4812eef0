/*
 * Encodes a sequence of pictures as Theora and writes them as one Ogg file. The header packets go
 * first; then each picture is converted to planes, encoded, and collected as pages in memory until
 * the end. Drawing stays on the calling thread while at most one earlier frame is encoded on
 * another. Waiting for that frame before starting the next keeps the packets in order and the
 * encoder in use by one thread at a time.
 */
#include "theora/theora_encoder.h"

#include "core/files.h"

#include <theora/theoraenc.h>

#include <future>

namespace toehold {
namespace {

// Theora codes frames in blocks of 16 pixels: 1080 becomes 1088, and 640 stays.
int wholeBlocks(int pixels) { return (pixels + 15) / 16 * 16; }

/// A frame as the codec takes it: BT.601 in the studio range, with colour at half the resolution.
class Planes {
public:
    // One byte of luma for each pixel and two colour planes of a quarter the size make 3/2. Bytes
    // beyond the picture stay zero, outside the area that infoOf() declares visible.
    Planes(const Picture& picture, int width, int height) : bytes_(static_cast<std::size_t>(width * height * 3 / 2)) {
        unsigned char* const luma = bytes_.data();
        unsigned char* const blue = luma + width * height;
        unsigned char* const red = blue + width * height / 4;
        planes[0] = {width, height, width, luma};
        planes[1] = {width / 2, height / 2, width / 2, blue};
        planes[2] = {width / 2, height / 2, width / 2, red};

        // Works on squares of 2 by 2 pixels, so the picture must have even sides and fit within
        // width and height.
        for (int y = 0; y < picture.height; y += 2) {
            for (int x = 0; x < picture.width; x += 2) {
                glm::ivec3 sum(0);
                for (int corner = 0; corner < 4; ++corner) {
                    const glm::ivec3 rgb = picture.at(x + corner % 2, y + corner / 2);
                    luma[(y + corner / 2) * width + x + corner % 2] =
                        16 + ((66 * rgb.r + 129 * rgb.g + 25 * rgb.b + 128) >> 8);
                    sum += rgb;
                }
                // The sum covers four pixels, so the shift is 10 instead of 8. Pure blue sums to
                // 1020 and gives 128 + 112 = 240.
                blue[y * width / 4 + x / 2] = 128 + ((-38 * sum.r - 74 * sum.g + 112 * sum.b + 512) >> 10);
                red[y * width / 4 + x / 2] = 128 + ((112 * sum.r - 94 * sum.g - 18 * sum.b + 512) >> 10);
            }
        }
    }

    // These point into bytes_, so a copied Planes would still refer to the original's memory.
    th_ycbcr_buffer planes;

private:
    std::vector<unsigned char> bytes_;
};

class OggWriter {
public:
    OggWriter() { ogg_stream_init(&stream_, 1); }
    OggWriter(const OggWriter&) = delete;
    OggWriter& operator=(const OggWriter&) = delete;
    ~OggWriter() { ogg_stream_clear(&stream_); }

    void add(ogg_packet& packet) {
        ogg_stream_packetin(&stream_, &packet);
        // Flushing after each packet leaves nothing behind in the stream and gives the headers
        // pages of their own. A large packet takes several pages, hence the loop.
        for (ogg_page page; ogg_stream_flush(&stream_, &page) != 0;) {
            bytes.append(page.header, page.header + page.header_len);
            bytes.append(page.body, page.body + page.body_len);
        }
    }

    std::string bytes;

private:
    ogg_stream_state stream_;
};

th_info infoOf(const VideoFormat& format) {
    th_info info;
    th_info_init(&info);
    info.pic_width = format.width;
    info.pic_height = format.height;
    info.frame_width = wholeBlocks(format.width);
    info.frame_height = wholeBlocks(format.height);
    info.fps_numerator = format.framesPerSecond;
    info.fps_denominator = info.aspect_numerator = info.aspect_denominator = 1;
    info.pixel_fmt = TH_PF_420;
    // Quality counts because th_info_init() leaves the target bitrate at 0.
    info.quality = format.quality;
    return info;
}

} // namespace

void writeVideo(const std::filesystem::path& file, const VideoFormat& format, int frameCount,
                const std::function<Picture()>& nextFrame) {
    const th_info info = infoOf(format);
    const std::unique_ptr<th_enc_ctx, decltype(&th_encode_free)> encoder(th_encode_alloc(&info), th_encode_free);
    if (!encoder || format.width % 2 != 0 || format.height % 2 != 0)
        throw std::runtime_error(file.string() + ": a video can't have that size or rate");
    const auto set = [&](int option, int value) { th_encode_ctl(encoder.get(), option, &value, sizeof value); };
    set(TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, format.keyFrameEvery);
    set(TH_ENCCTL_SET_SPLEVEL, 1);

    OggWriter ogg;
    ogg_packet packet;
    th_comment comment{};
    while (th_encode_flushheader(encoder.get(), &comment, &packet) > 0) ogg.add(packet);
    const auto encode = [&](const Picture& picture, bool isLast) {
        Planes converted(picture, wholeBlocks(format.width), wholeBlocks(format.height));
        th_encode_ycbcr_in(encoder.get(), converted.planes);
        while (th_encode_packetout(encoder.get(), isLast, &packet) > 0) ogg.add(packet);
    };
    // Each frame is encoded while the next is being drawn.
    std::future<void> encoding;
    for (int frame = 1; frame <= frameCount; ++frame) {
        // If this throws, the future's destructor waits for the running task, and the encoder and
        // writer, declared earlier, outlive it.
        Picture picture = nextFrame();
        // Waits for the previous frame and passes on its exception, before the next task touches
        // the same encoder, packet and writer.
        if (encoding.valid()) encoding.get();
        encoding = std::async(std::launch::async, encode, std::move(picture), frame == frameCount);
    }
    if (encoding.valid()) encoding.get();
    writeFile(file, ogg.bytes);
}

} // namespace toehold
