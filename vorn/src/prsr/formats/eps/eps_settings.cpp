// Checking the EPS save parameters.
#include "prsr/formats/eps/eps_settings.h"

#include <algorithm>
#include <cmath>

#include "misc.h"
#include "prsr/formats/eps/eps_ps_text.h"
#include "prsr/read_errors.h"

namespace vorn::prsr::formats::eps {

namespace {

// Past this many inches PostScript devices refuse the page.
constexpr double kMaxPrintSize = 200.0;

bool Refuse(const std::string &What)
{
    ReportFileError(std::string(kSaveCaller) + ": " + What + "\n");
    return false;
}

// Lengths in the normalised frame (and the clip box) beyond this many frames
// only make the numbers of the file meaningless.
constexpr double kMaxFrames = 100.0;

bool NonNegative(double Value)
{
    return Value >= 0.0 && Value <= kMaxFrames; // false for NaN
}

// A range end at the kernel's infinity or beyond (the program's default, and
// anything past 1e29) stands for the objects' own lowest or highest Z.
void ReadDepthEnd(double Value, bool &Own, double &End)
{
    Own = !(std::fabs(Value) < VORN_INFINITY); // NaN too
    End = Own ? 0.0 : Value;
}

} // namespace

bool ReadSettings(const VPEPSSaveParamsStruct &Params, EpsSettings &Settings)
{
    Settings.Title = CommentText(Params.Title != nullptr ? Params.Title : Params.FileName);

    Settings.FontName = kDefaultFont;
    if (Params.FontName != nullptr) {
        if (IsPostScriptName(Params.FontName))
            Settings.FontName = Params.FontName;
        else
            VornWarningMsgPrintf("%s: \"%s\" is not a PostScript font name, %s is used.\n",
                                 kSaveCaller, CommentText(Params.FontName).c_str(), kDefaultFont);
    }

    if (!(std::isfinite(Params.PrintSize) && Params.PrintSize > 0.0 &&
          Params.PrintSize <= kMaxPrintSize))
        return Refuse("the print size must be above 0 and at most 200 inches");
    Settings.FrameSize = Params.PrintSize * kPointsPerInch;

    if (!NonNegative(Params.LineWidth) || !NonNegative(Params.PointScale))
        return Refuse("line width and point scale must be between 0 and 100");
    Settings.LineWidth = Params.LineWidth;
    Settings.PointSize = Params.PointScale;

    Settings.WidenEnds = Params.WidenEnds != 0;
    if (Settings.WidenEnds) {
        if (!NonNegative(Params.WidenEndLength) || !NonNegative(Params.WidenEndWidthScale))
            return Refuse("the widened end length and width scale must be between 0 and 100");
        Settings.WidenEndLength = Params.WidenEndLength;
        Settings.WidenEndWidthScale = Params.WidenEndWidthScale;
    }

    Settings.BackGround = Params.BackGround != 0;
    for (int k = 0; k < 3; ++k)
        Settings.BackGroundColor[k] = std::clamp(Params.BGColor[k], 0, 255) / 255.0;
    Settings.ColorPS = Params.ColorPS != 0;

    Settings.Clip = Params.BBoxClip != 0;
    if (Settings.Clip) {
        const double *box = Params.BBox;
        if (!std::all_of(box, box + 4, [](double V) { return std::fabs(V) <= kMaxFrames; }) ||
            !(box[0] < box[2] && box[1] < box[3]))
            return Refuse("the clip box needs limits within -100..100 with minimum below maximum");
        std::copy(box, box + 4, Settings.ClipBox.begin());
    }

    Settings.DepthCueWidth = Params.DepthCue != 0;
    Settings.DepthCueGray = Params.DepthCueGray != 0;
    ReadDepthEnd(Params.ZMin, Settings.OwnZNear, Settings.ZNear);
    ReadDepthEnd(Params.ZMax, Settings.OwnZFar, Settings.ZFar);

    switch (Params.PointStyle) {
    case 0:
    case 1:
    case 2:
        Settings.Mark = static_cast<PointMark>(Params.PointStyle);
        break;
    default:
        VornWarningMsgPrintf("%s: unknown point style %d, full circles are drawn.\n", kSaveCaller,
                             Params.PointStyle);
        Settings.Mark = PointMark::FullCircle;
    }
    return true;
}

} // namespace vorn::prsr::formats::eps
