// The wire dithering of one run, without the host: images read, grey copies
// where the method asks, the kernel's lines and their two projections.
#ifndef KELMO_DLL_WIRE_DITHER_RUN_H
#define KELMO_DLL_WIRE_DITHER_RUN_H

#include <string>

#include "img_prcss.h"
#include "vp.h"

struct WireDitherSettings {
    std::string Image1, Image2; // empty: that view is not dithered
    int Method = 0;             // WireDitherMethod
    int NumLines = 0, NumPins = 0;
    double Intensity = 0, FeatureImportance = 0, Fairness1 = 1, Fairness2 = 1;
};

struct WireDitherResult {
    VPObjectStruct *Lines = nullptr;       // the caller's, or null
    VornImgPrcssImgStruct *Proj1 = nullptr; // the caller's (VornImgPrcssDeleteImg), or null
    VornImgPrcssImgStruct *Proj2 = nullptr;
};

// Reads the images and dithers them by the method (the combinatorial method
// on grey copies, its colour variant on the images themselves, the
// stochastic ones on grey copies, bounded or not).
WireDitherResult WireDitherCompute(const WireDitherSettings &S);

// Whether a call may write the projection images: only OK or Apply of an
// open panel, where the user chose the paths; a call without a panel runs
// from a stored parameter coding (a re-evaluation, a scene file of anyone)
// whose paths nobody just chose.
bool WireDitherMayWriteFiles(int Event, bool PanelOpen);

// Writes Img to Path unless the path is empty or there is no image; true
// when a file was written.
bool WireDitherWriteProjection(const VornImgPrcssImgStruct *Img, const std::string &Path);

#endif
