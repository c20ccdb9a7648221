// The wire dithering of one run, without the host.
#include "KelmoDllWireDitherRun.h"

#include "KelmoDllWireDither.h"
#include "VrnMdlrDefs.h"
#include "user_wire_dither.h"

namespace
{

// Turns settings into lines and two projection images, and decides apart from that whether and
// where those images are written. The input images and their grey copies live in holders that
// delete them on every return, while the lines and projections pass to the caller. Computing
// writes no projection file: the caller asks WireDitherMayWriteFiles first, then writes each image
// by itself.
struct ImgHolder {
    VornImgPrcssImgStruct *Img = nullptr;
    explicit ImgHolder(VornImgPrcssImgStruct *I) : Img(I) {}
    ImgHolder(const ImgHolder &) = delete;
    ImgHolder &operator=(const ImgHolder &) = delete;
    ~ImgHolder() { VornImgPrcssDeleteImg(Img); }
};

} // namespace

WireDitherResult WireDitherCompute(const WireDitherSettings &S)
{
    WireDitherResult r;
    ImgHolder i1(VornImgPrcssReadImg(S.Image1.c_str())), i2(VornImgPrcssReadImg(S.Image2.c_str()));
    const auto intensity = static_cast<float>(S.Intensity);
    const auto fair1 = static_cast<float>(S.Fairness1), fair2 = static_cast<float>(S.Fairness2);
    const auto feature = static_cast<float>(S.FeatureImportance);
    // Colour comes from passing the images as read: the kernel call is the same as for the plain
    // combinatorial method.
    if (S.Method == WIRE_DITHER_COMBINATORIAL_CLR) {
        r.Lines = UserWDDitherCombiBW(i1.Img, i2.Img, S.NumLines, S.NumPins, intensity, &r.Proj1,
                                      &r.Proj2, fair1, fair2, feature);
        return r;
    }
    // Separate holders, so a grey copy must not share its source's storage, or it would be deleted
    // twice.
    ImgHolder g1(VornImgPrcssToGrayScale(i1.Img)), g2(VornImgPrcssToGrayScale(i2.Img));
    // The two stochastic methods differ only in the flag 1 or 0 before the feature weight; any
    // other value falls to the combinatorial call.
    if (S.Method == WIRE_DITHER_STOCHASTIC || S.Method == WIRE_DITHER_STOCH_UNBOUND)
        r.Lines = UserWDDitherStochasticBW(g1.Img, g2.Img, S.NumLines, S.NumPins, 0, intensity,
                                           &r.Proj1, &r.Proj2, fair1, fair2,
                                           S.Method == WIRE_DITHER_STOCHASTIC ? 1 : 0, feature);
    else
        r.Lines = UserWDDitherCombiBW(g1.Img, g2.Img, S.NumLines, S.NumPins, intensity, &r.Proj1,
                                      &r.Proj2, fair1, fair2, feature);
    return r;
}

bool WireDitherMayWriteFiles(int Event, bool PanelOpen)
{
    return PanelOpen && (Event == VRN_MDLR_EVENT_OK || Event == VRN_MDLR_EVENT_APPLY);
}

bool WireDitherWriteProjection(const VornImgPrcssImgStruct *Img, const std::string &Path)
{
    if (Img == nullptr || Path.empty())
        return false;
    return VornImgPrcssWriteImg(Img, Path.c_str()) != 0;
}
