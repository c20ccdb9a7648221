// The movie of the active view: one frame per rendered animation step into
// an uncompressed AVI file at 15 frames per second. The frame's animation
// state holds it; the active view adds the frame after its next render. The
// movie's frame size is fixed at Start: a frame of another size (the view
// was resized meanwhile) is cropped or padded with black, keeping the
// picture's top-left corner.
#ifndef KELMO_RENDER_VRN_DSP_AVI_RECORDER_H
#define KELMO_RENDER_VRN_DSP_AVI_RECORDER_H

#include <memory>
#include <string>
#include <vector>

#include "AviWriter.h"

struct VornFileReplaceStruct;

struct VrnDspAviRecorderStruct {
    static constexpr unsigned kFramesPerSecond = 15;

    VrnDspAviRecorderStruct();
    ~VrnDspAviRecorderStruct();
    VrnDspAviRecorderStruct(const VrnDspAviRecorderStruct &) = delete;
    VrnDspAviRecorderStruct &operator=(const VrnDspAviRecorderStruct &) = delete;

    // Opens the movie with the size of the active view; it is written beside
    // the target and takes its place when Stop completes it, so an earlier
    // file of that name stays whole until then (and for good when the movie
    // fails). False for a null name or when the file or its stream cannot be
    // made (nothing is left open then).
    bool Start(const char *FileName);
    // The active view's picture as the next frame; a failed write closes the
    // movie and fails.
    bool AddFrame();
    // A picture already read back (RGB rows bottom-up, Width x Height) as the
    // next frame.
    bool AddFramePixels(const unsigned char *Pixels, int Width, int Height);
    // Closes the movie and puts it in the target's place (a failure is
    // logged and kept in LastError); whether one was open.
    bool Stop();

    unsigned char StopAfterFrame = 0; // set when playback ends: the next frame is the last
    unsigned char Recording = 0;
    int FrameIndex = 0;                    // the next frame's number, shared with numbered images
    std::unique_ptr<avi::AviWriter> Movie; // the file and its video stream
    avi::AviBitmapInfoHeader Format;
    std::string FileName;
    std::string LastError;
    VornFileReplaceStruct *Replace = nullptr; // the movie's place beside the target

  private:
    std::vector<unsigned char> FrameBuffer; // BGR rows of the movie's size
};

#endif
