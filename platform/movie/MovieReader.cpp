// The movie reader on libavformat (containers), libavcodec (decoders) and
// libswscale (pixel-format conversion to RGB).
#include "MovieReader.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace movie
{

namespace
{

// Damaged files are reported through Error; FFmpeg's own diagnostics on
// standard error would only repeat them.
void QuietLibraries()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

std::string AvError(int Code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(Code, text, sizeof(text));
    return text;
}

struct FormatCloser {
    void operator()(AVFormatContext *C) const { avformat_close_input(&C); }
};
struct CodecCloser {
    void operator()(AVCodecContext *C) const { avcodec_free_context(&C); }
};
struct FrameCloser {
    void operator()(AVFrame *F) const { av_frame_free(&F); }
};
struct PacketCloser {
    void operator()(AVPacket *P) const { av_packet_free(&P); }
};
struct ScaleCloser {
    void operator()(SwsContext *S) const { sws_freeContext(S); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;
using ScalePtr = std::unique_ptr<SwsContext, ScaleCloser>;

// The opened file and its first video stream.
struct OpenMovie {
    FormatPtr Format;
    int Stream = -1;
    const AVCodecParameters *Params = nullptr;
};

bool Open(const char *Path, OpenMovie &Movie, std::string &Error, const MovieLimits &Limits)
{
    QuietLibraries();
    if (Path == nullptr || *Path == '\0') {
        Error = "no file name";
        return false;
    }
    // A local file only: a name that looks like another protocol ("http:",
    // "pipe:") or a playlist naming one is not followed.
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    AVFormatContext *raw = nullptr;
    int code = avformat_open_input(&raw, (std::string("file:") + Path).c_str(), nullptr, &options);
    av_dict_free(&options);
    if (code < 0) {
        Error = "not a movie that can be read (" + AvError(code) + ")";
        return false;
    }
    Movie.Format.reset(raw);
    code = avformat_find_stream_info(raw, nullptr);
    if (code < 0) {
        Error = "damaged movie (" + AvError(code) + ")";
        return false;
    }
    Movie.Stream = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (Movie.Stream < 0) {
        Error = "no video stream";
        return false;
    }
    Movie.Params = raw->streams[Movie.Stream]->codecpar;
    const int w = Movie.Params->width, h = Movie.Params->height;
    if (w <= 0 || h <= 0 || w > Limits.MaxSide || h > Limits.MaxSide) {
        Error = "video of no size or too large";
        return false;
    }
    return true;
}

// The video packets of the stream, read to the end (no decoding).
long long CountPackets(OpenMovie &Movie)
{
    PacketPtr packet(av_packet_alloc());
    if (!packet)
        return 0;
    long long count = 0;
    while (av_read_frame(Movie.Format.get(), packet.get()) >= 0) {
        if (packet->stream_index == Movie.Stream)
            count++;
        av_packet_unref(packet.get());
    }
    return count;
}

class Decoder
{
  public:
    Decoder(OpenMovie &Movie, std::vector<MovieFrame> &Frames, const MovieLimits &Limits)
        : Movie(Movie), Frames(Frames), Limits(Limits)
    {
    }

    bool Open(std::string &Error)
    {
        const AVCodec *codec = avcodec_find_decoder(Movie.Params->codec_id);
        if (codec == nullptr) {
            Error = "no decoder for the video's codec";
            return false;
        }
        Codec.reset(avcodec_alloc_context3(codec));
        Frame.reset(av_frame_alloc());
        if (!Codec || !Frame || avcodec_parameters_to_context(Codec.get(), Movie.Params) < 0) {
            Error = "out of memory";
            return false;
        }
        const int code = avcodec_open2(Codec.get(), codec, nullptr);
        if (code < 0) {
            Error = "the video's decoder does not open (" + AvError(code) + ")";
            return false;
        }
        return true;
    }

    // Feeds one packet (null drains the decoder); false once the limits stop
    // decoding.
    bool Feed(const AVPacket *Packet)
    {
        if (avcodec_send_packet(Codec.get(), Packet) < 0)
            return true; // a damaged packet: skip it, the next may decode
        while (avcodec_receive_frame(Codec.get(), Frame.get()) >= 0) {
            const bool kept = Keep(*Frame);
            av_frame_unref(Frame.get());
            if (!kept)
                return false;
        }
        return true;
    }

  private:
    bool Keep(const AVFrame &F)
    {
        if (F.width <= 0 || F.height <= 0 || F.width > Limits.MaxSide || F.height > Limits.MaxSide)
            return true;
        // Every frame takes the first frame's size, as a texture has one size.
        if (Frames.empty())
            Width = F.width, Height = F.height;
        const size_t bytes = static_cast<size_t>(Width) * Height * 3;
        if (Used + bytes > Limits.MaxBytes)
            return false;
        Scale.reset(sws_getCachedContext(Scale.release(), F.width, F.height,
                                         static_cast<AVPixelFormat>(F.format), Width, Height,
                                         AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!Scale)
            return true;
        // libswscale writes whole vector words: rows whose length is not a
        // multiple of one (a frame 40 pixels wide) get written past their end.
        // It scales into rows padded to 64 bytes, then the rows are packed.
        const int row = Width * 3;
        const int padded = (row + 63) / 64 * 64;
        Padded.resize(static_cast<size_t>(padded) * (Height + 1) + 64);
        uint8_t *planes[4] = {Padded.data(), nullptr, nullptr, nullptr};
        int strides[4] = {padded, 0, 0, 0};
        if (sws_scale(Scale.get(), F.data, F.linesize, 0, F.height, planes, strides) != Height)
            return true;
        MovieFrame out;
        out.Width = Width;
        out.Height = Height;
        out.Rgb.resize(bytes);
        for (int y = 0; y < Height; y++)
            std::memcpy(out.Rgb.data() + static_cast<size_t>(y) * row,
                        Padded.data() + static_cast<size_t>(y) * padded, row);
        Used += bytes;
        Frames.push_back(std::move(out));
        return true;
    }

    OpenMovie &Movie;
    std::vector<MovieFrame> &Frames;
    const MovieLimits &Limits;
    CodecPtr Codec;
    FramePtr Frame;
    ScalePtr Scale;
    std::vector<uint8_t> Padded; // one scaled frame, rows padded
    int Width = 0, Height = 0;
    size_t Used = 0;
};

} // namespace

bool ReadMovieProps(const char *Path, MovieProps &Props, std::string &Error, const MovieLimits &Limits)
{
    OpenMovie movie;
    if (!Open(Path, movie, Error, Limits))
        return false;
    Props.Width = movie.Params->width;
    Props.Height = movie.Params->height;
    const long long listed = movie.Format->streams[movie.Stream]->nb_frames;
    Props.FrameCount = listed > 0 ? listed : CountPackets(movie);
    return true;
}

bool ReadMovieFrames(const char *Path, std::vector<MovieFrame> &Frames, std::string &Error,
                     const MovieLimits &Limits)
{
    Frames.clear();
    OpenMovie movie;
    if (!Open(Path, movie, Error, Limits))
        return false;
    Decoder decoder(movie, Frames, Limits);
    if (!decoder.Open(Error))
        return false;
    PacketPtr packet(av_packet_alloc());
    if (!packet) {
        Error = "out of memory";
        return false;
    }
    bool more = true;
    while (more && av_read_frame(movie.Format.get(), packet.get()) >= 0) {
        if (packet->stream_index == movie.Stream)
            more = decoder.Feed(packet.get());
        av_packet_unref(packet.get());
    }
    if (more)
        decoder.Feed(nullptr);
    if (Frames.empty()) {
        Error = "no frame of the video decodes";
        return false;
    }
    return true;
}

} // namespace movie
