// One frame of a camera through FFmpeg's device input, saved as a JPEG. Built as
// libzavikom_camera.so apart from the program (engine/camera.cmake), which opens it only when a
// photo is taken: libavdevice brings dozens of libraries of its own.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Cameras start dark and settle their exposure over the first frames; this one is kept.
constexpr int FRAME_TO_KEEP = 8;
// Bounds the reading so that a camera whose packets never yield enough frames cannot hold the call
// forever; packets of other streams count too.
constexpr int MOST_PACKETS = 200;

// Owns the FFmpeg objects of one capture, so that Capture can return at whichever step fails. The
// free functions accept null, which is what the members not reached yet still hold.
struct Input {
    AVFormatContext* Format = nullptr;
    AVCodecContext* Decoder = nullptr;
    AVCodecContext* Encoder = nullptr;
    AVPacket* Packet = av_packet_alloc();
    AVFrame* Frame = av_frame_alloc();
    AVFrame* Scaled = av_frame_alloc();
    SwsContext* Scaler = nullptr;
    ~Input() {
        sws_freeContext(Scaler);
        av_frame_free(&Scaled);
        av_frame_free(&Frame);
        av_packet_free(&Packet);
        avcodec_free_context(&Encoder);
        avcodec_free_context(&Decoder);
        avformat_close_input(&Format);
    }
};

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Opens the device, decodes up to the frame to keep, scales it, encodes it as JPEG and writes it
// to outPath. The output file is opened only after the encoding has succeeded, so an earlier
// failure leaves outPath untouched.
bool Capture(const char* format, const char* device, int maxSize, const char* outPath, std::string& error) {
    avdevice_register_all();
    const AVInputFormat* input = av_find_input_format(format);
    if (!input) {
        error = std::string("FFmpeg has no ") + format + " input";
        return false;
    }
    Input in;
    if (int rc = avformat_open_input(&in.Format, device, input, nullptr); rc < 0) {
        error = std::string("cannot open the camera ") + device + ": " + AvError(rc);
        return false;
    }
    if (int rc = avformat_find_stream_info(in.Format, nullptr); rc < 0) {
        error = "the camera says nothing about its picture: " + AvError(rc);
        return false;
    }
    const AVCodec* codec = nullptr;
    // Picks the video stream and, through the same call, the decoder that suits it.
    const int stream = av_find_best_stream(in.Format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) {
        error = "the camera gives no video";
        return false;
    }
    in.Decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(in.Decoder, in.Format->streams[stream]->codecpar);
    if (int rc = avcodec_open2(in.Decoder, codec, nullptr); rc < 0) {
        error = "cannot decode the camera's picture: " + AvError(rc);
        return false;
    }
    int frames = 0;
    bool got = false;
    for (int packets = 0; !got && packets < MOST_PACKETS && av_read_frame(in.Format, in.Packet) >= 0; ++packets) {
        if (in.Packet->stream_index == stream && avcodec_send_packet(in.Decoder, in.Packet) >= 0) {
            // One packet can yield several frames, or none yet. The break leaves at once because
            // another receive call would overwrite the frame that is to be kept.
            while (avcodec_receive_frame(in.Decoder, in.Frame) >= 0)
                if (++frames >= FRAME_TO_KEEP) {
                    got = true;
                    break;
                }
        }
        av_packet_unref(in.Packet);
    }
    if (!got && frames == 0) {
        error = "the camera gave no frame";
        return false;
    }
    // Scaled down to fit maxSize × maxSize, never up.
    const int w = in.Frame->width, h = in.Frame->height;
    // The longer side decides. A 1920 × 1080 frame with maxSize 240 gives fit 0.125, so 240 × 135;
    // a 640 × 480 frame with maxSize 1000 is held at 1.0 and keeps its size.
    const double fit = std::min(1.0, double(maxSize) / std::max(w, h));
    // Clearing the lowest bit makes both sides even, as 4:2:0 colour planes have half the width
    // and height: 135 becomes 134. The floor of 2 keeps a very thin picture from ending up with a
    // side of 0.
    const int outW = std::max(2, int(w * fit) & ~1), outH = std::max(2, int(h * fit) & ~1);
    in.Scaler = sws_getContext(w, h, AVPixelFormat(in.Frame->format), outW, outH, AV_PIX_FMT_YUVJ420P, SWS_AREA, nullptr,
                               nullptr, nullptr);
    // av_frame_get_buffer works out the planes from the format and size, so these three must be
    // set before it is called.
    in.Scaled->format = AV_PIX_FMT_YUVJ420P;
    in.Scaled->width = outW;
    in.Scaled->height = outH;
    if (!in.Scaler || av_frame_get_buffer(in.Scaled, 0) < 0) {
        error = "cannot scale the camera's picture";
        return false;
    }
    sws_scale(in.Scaler, in.Frame->data, in.Frame->linesize, 0, h, in.Scaled->data, in.Scaled->linesize);

    const AVCodec* jpeg = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    in.Encoder = jpeg ? avcodec_alloc_context3(jpeg) : nullptr;
    if (!in.Encoder) {
        error = "FFmpeg has no JPEG encoder";
        return false;
    }
    in.Encoder->width = outW;
    in.Encoder->height = outH;
    in.Encoder->pix_fmt = AV_PIX_FMT_YUVJ420P;
    // The encoder will not open without a time base; for a single picture the value itself has no
    // effect on the image.
    in.Encoder->time_base = {1, 25};
    // Asks for a fixed quantiser instead of a bit rate. FFmpeg takes it in lambda units, hence the
    // factor; a lower number means a finer picture and a larger file.
    in.Encoder->flags |= AV_CODEC_FLAG_QSCALE;
    in.Encoder->global_quality = FF_QP2LAMBDA * 3;
    in.Scaled->quality = in.Encoder->global_quality;
    in.Scaled->pts = 0;
    if (int rc = avcodec_open2(in.Encoder, jpeg, nullptr); rc < 0) {
        error = "cannot start the JPEG encoder: " + AvError(rc);
        return false;
    }
    // JPEG frames do not depend on one another, so one frame sent gives its packet straight away,
    // with no need to drain the encoder.
    if (avcodec_send_frame(in.Encoder, in.Scaled) < 0 || avcodec_receive_packet(in.Encoder, in.Packet) < 0) {
        error = "the JPEG encoder gave nothing";
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(outPath, "wb"), std::fclose);
    const bool written = out && std::fwrite(in.Packet->data, 1, std::size_t(in.Packet->size), out.get()) == std::size_t(in.Packet->size);
    av_packet_unref(in.Packet);
    // fwrite may only have filled the stdio buffer, so the flush is what brings out a full disk
    // while it can still be reported. When the file did not open, `written` is false and fflush is
    // not reached with null.
    if (!written || std::fflush(out.get()) != 0) {
        error = std::string("cannot write ") + outPath;
        return false;
    }
    return true;
}

}  // namespace

// 0 on success; otherwise the reason in `error`.
extern "C" __attribute__((visibility("default"))) int ZavikomCaptureJpeg(const char* format, const char* device, int maxSize,
                                                                         const char* outPath, char* error, int errorSize) {
    std::string reason;
    if (Capture(format, device, maxSize, outPath, reason)) return 0;
    // The caller may pass no buffer. A longer reason is cut to errorSize - 1 characters, and the
    // last byte is set because strncpy adds no terminator when it cuts.
    if (error && errorSize > 0) {
        std::strncpy(error, reason.c_str(), std::size_t(errorSize) - 1);
        error[errorSize - 1] = '\0';
    }
    return 1;
}
