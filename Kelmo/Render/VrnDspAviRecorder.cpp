/*
 * Records the movie view into an AVI file. Start takes the view's size, opens a writer on a
 * temporary file and fixes the frame format. AddFrame reads the view's pixels back and hands them
 * to AddFramePixels, which fits them into a buffer of the movie's size and writes it. Stop closes
 * the writer before the temporary file is committed or abandoned. Recording guards the calls:
 * adding a frame or stopping returns false unless a Start has succeeded.
 */
#include "VrnDspAviRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "OglWindow.h"
#include "VrnDspLog.h"
#include "VrnDspViewFrame.h"
#include "misc_file_replace.h"

namespace
{

// The view a movie is taken from: the active one, else the first.
gr::OglWindow *MovieView()
{
    VrnDspViewFrame *frame = VrnDspGetViewFrame();
    return frame != nullptr ? frame->FindOglWindow(true) : nullptr;
}

} // namespace

VrnDspAviRecorderStruct::VrnDspAviRecorderStruct() = default;

// A movie still open at destruction is completed as by a normal Stop, not thrown away.
VrnDspAviRecorderStruct::~VrnDspAviRecorderStruct()
{
    Stop();
}

bool VrnDspAviRecorderStruct::Start(const char *Name)
{
    if (Name == nullptr || Recording)
        return false;
    gr::OglWindow *view = MovieView();
    if (view == nullptr) {
        LastError = "there is no view to record";
        return false;
    }
    int w = 0, h = 0;
    // Only the size is wanted here; the returned pixels are dropped, and the first frame comes
    // with AddFrame.
    view->GrabPixels(&w, &h);
    if (w <= 0 || h <= 0) {
        LastError = "the view has no picture to record";
        return false;
    }
    auto movie = std::make_unique<avi::AviWriter>();
    avi::AviStreamHeader stream;
    stream.Type = avi::kVideoStream;
    stream.Handler = avi::FourCC("MSVC");
    stream.Priority = 1;
    stream.Scale = 1;
    stream.Rate = kFramesPerSecond;
    stream.Quality = -1;
    // The rectangle holds the last column and row in 16 bits, so 800 x 600 gives 799 and 599, and
    // a width of 40000 is held to 32767.
    stream.Frame[2] = static_cast<int16_t>(std::min(w - 1, 32767));
    stream.Frame[3] = static_cast<int16_t>(std::min(h - 1, 32767));
    avi::AviBitmapInfoHeader format;
    format.Width = w;
    format.Height = h;
    format.SizeImage = static_cast<uint32_t>(w) * static_cast<uint32_t>(h) * 3;
    VornFileReplaceStruct *replace = VornFileReplaceOpen(Name);
    if (replace == nullptr) {
        LastError = std::string("cannot make the movie file: ") + std::strerror(errno);
        return false;
    }
    if (!movie->Open(VornFileReplaceTempName(replace)) || !movie->CreateVideoStream(stream) ||
        !movie->SetFormat(format)) {
        // The message is copied before the writer it comes from is destroyed.
        LastError = movie->LastError();
        movie.reset();
        // Nothing made for a movie that could not start is left behind.
        VornFileReplaceAbandon(replace);
        return false;
    }
    // The movie's members are set only once every step has succeeded, so a failed Start changes
    // nothing but LastError.
    Replace = replace;
    Movie = std::move(movie);
    Format = format;
    FileName = Name;
    FrameBuffer.assign(Format.SizeImage, 0);
    FrameIndex = 0;
    Recording = 1;
    return true;
}

bool VrnDspAviRecorderStruct::AddFrame()
{
    if (!Recording)
        return false;
    gr::OglWindow *view = MovieView();
    int w = 0, h = 0;
    const std::vector<unsigned char> pixels =
        view != nullptr ? view->GrabPixels(&w, &h) : std::vector<unsigned char>();
    // Without a view or pixels a null pointer goes on, and a black frame is written and counted.
    return AddFramePixels(pixels.empty() ? nullptr : pixels.data(), w, h);
}

bool VrnDspAviRecorderStruct::AddFramePixels(const unsigned char *Pixels, int Width, int Height)
{
    if (!Recording)
        return false;
    const int w = Format.Width, h = Format.Height;
    // Clearing first keeps the previous frame out of the area a smaller picture does not cover.
    std::fill(FrameBuffer.begin(), FrameBuffer.end(), 0);
    if (Pixels != nullptr) {
        // Rows bottom-up in both: the top rows line up.
        const int rows = std::min(h, Height), columns = std::min(w, Width);
        // With a movie of 300 rows and a picture of 200, source row 199 goes to row 299 and source
        // row 0 to row 100; rows 0 to 99, the bottom of the image, stay black.
        for (int k = 0; k < rows; k++) {
            const unsigned char *from = Pixels + static_cast<size_t>(Height - 1 - k) * Width * 3;
            unsigned char *to = FrameBuffer.data() + static_cast<size_t>(h - 1 - k) * w * 3;
            for (int x = 0; x < columns; x++) {
                to[3 * x] = from[3 * x + 2];
                to[3 * x + 1] = from[3 * x + 1];
                to[3 * x + 2] = from[3 * x];
            }
        }
    }
    if (!Movie->Write(FrameIndex, FrameBuffer.data(), FrameBuffer.size(), true)) {
        LastError = Movie->LastError();
        KelmoLogErrPrintf("Movie \"%s\": %s\n", FileName.c_str(), LastError.c_str());
        Stop();
        return false;
    }
    FrameIndex++;
    return true;
}

bool VrnDspAviRecorderStruct::Stop()
{
    if (!Recording)
        return false;
    Recording = 0;
    if (!Movie->Close()) {
        LastError = Movie->LastError();
        KelmoLogErrPrintf("Movie \"%s\": %s\n", FileName.c_str(), LastError.c_str());
        VornFileReplaceAbandon(Replace);
    } else if (const int reason = VornFileReplaceCommit(Replace); reason != 0) {
        LastError = VornFileReplaceDescribe(reason);
        KelmoLogErrPrintf("Movie \"%s\": %s\n", FileName.c_str(), LastError.c_str());
    }
    Replace = nullptr;
    Movie.reset();
    return true;
}
