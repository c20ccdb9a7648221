// VPEPSSaveFile: the whole document in memory, then written in one go.
#include <algorithm>
#include <cmath>
#include <string>

#include "prsr/formats/eps/eps_drawing.h"
#include "prsr/formats/eps/eps_ps_text.h"
#include "prsr/formats/eps/eps_scene.h"
#include "prsr/formats/eps/eps_settings.h"
#include "prsr/formats/format_support.h"
#include "prsr/read_errors.h"
#include "vp.h"
#include "common/exception_guard.h"

using namespace vorn::prsr;
using namespace vorn::prsr::formats;
using namespace vorn::prsr::formats::eps;

namespace {

// Short names keep the body small; X, D and O take "x y radius".
const char *const kProlog = R"(%%BeginProlog
/VornEpsDict 20 dict def
VornEpsDict begin
/M /moveto load def
/L /lineto load def
/S /stroke load def
/W /setlinewidth load def
/C /setrgbcolor load def
/T /show load def
/PolyFill { 1 1 1 } def
/P { closepath gsave PolyFill setrgbcolor fill grestore stroke } bind def
/D { newpath 0 360 arc fill } bind def
/O { newpath 0 360 arc stroke } bind def
/X { 3 dict begin /r exch def /y exch def /x exch def newpath
  x r sub y moveto x r add y lineto x y r sub moveto x y r add lineto stroke end } bind def
end
%%EndProlog
)";

// The page rectangle in frame coordinates: XMin, YMin, XMax, YMax.
struct PageBox {
    // Index 0 is x and index 1 is y, in points. The struct has to stay an aggregate, as PageBoxOf
    // fills it with nested braces.
    double Min[2];
    double Max[2];
    double Width() const { return Max[0] - Min[0]; }
    double Height() const { return Max[1] - Min[1]; }
};

// With clipping on, the page is the clip box turned from fractions of the frame into points: a 5
// inch print size gives a FrameSize of 360, so limits of 0.25 and 0.75 become 90 and 270, a page
// 180 wide. ReadSettings has already made sure that each minimum lies below its maximum. Without
// clipping, the page is the extent that DrawScene recorded, which can be flat in one direction.
PageBox PageBoxOf(const Drawing &Drawing, const EpsSettings &Settings)
{
    if (Settings.Clip) {
        const double s = Settings.FrameSize;
        return {{Settings.ClipBox[0] * s, Settings.ClipBox[1] * s},
                {Settings.ClipBox[2] * s, Settings.ClipBox[3] * s}};
    }
    return {{Drawing.Drawn.Min[0], Drawing.Drawn.Min[1]},
            {Drawing.Drawn.Max[0], Drawing.Drawn.Max[1]}};
}

// Appends a closed path with its lower left corner at the origin and neither paints it nor ends
// with a space, so the caller adds the separator and the operator. M and L are names from the
// prolog, so VornEpsDict must be the current dictionary where this text runs.
void AppendRectanglePath(std::string &Out, double Width, double Height)
{
    Out += "newpath 0 0 M ";
    AppendNumber(Out, Width);
    Out += " 0 L ";
    AppendNumber(Out, Width);
    Out += ' ';
    AppendNumber(Out, Height);
    Out += " L 0 ";
    AppendNumber(Out, Height);
    Out += " L closepath";
}

// Each component is followed by a space, so an operator or a closing brace can come straight after
// the colour.
void AppendColor(std::string &Out, const Rgb &Color)
{
    for (double c : Color) {
        AppendNumber(Out, c);
        Out += ' ';
    }
}

// Builds the comment lines that must open the document. Settings.Title goes in as it is because
// ReadSettings has already passed it through CommentText.
std::string Header(const EpsSettings &Settings, const PageBox &Box, bool HasText)
{
    // The integer box covers the exact one; the page starts at its origin.
    const double width = std::max(1.0, std::ceil(Box.Width()));
    // A horizontal line can have an exact height of 0, so each side is kept at 1 or more. A box of
    // 180.4 by 0 is announced as 181 by 1, while the high-resolution line below keeps 180.4 and 0.
    const double height = std::max(1.0, std::ceil(Box.Height()));
    std::string out = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 ";
    AppendNumber(out, width);
    out += ' ';
    AppendNumber(out, height);
    out += "\n%%HiResBoundingBox: 0 0 ";
    AppendNumber(out, Box.Width());
    out += ' ';
    AppendNumber(out, Box.Height());
    out += "\n%%Title: " + Settings.Title + "\n%%Creator: vorn\n%%LanguageLevel: 1\n";
    out += "%%DocumentData: Clean7Bit\n";
    // The font is announced under the same flag that makes Setup select it, so a drawing without
    // text asks for no font.
    if (HasText)
        out += "%%DocumentNeededResources: font " + Settings.FontName + "\n";
    out += "%%EndComments\n";
    return out;
}

// Writes the graphics state that the body relies on. The order matters: background first, then the
// clip, then the translation, then the font.
std::string Setup(const EpsSettings &Settings, const PageBox &Box, bool HasText)
{
    // The dictionary and the saved state opened here are closed by the "grestore" and "end" that
    // SaveEps appends after the body, in reverse order. The short operator names work only between
    // these two places.
    std::string out = "VornEpsDict begin\ngsave\n1 setlinecap 1 setlinejoin\n";
    // The background and the clip are laid out on the page itself, before
    // the translation that moves the body's frame coordinates onto it.
    if (Settings.BackGround) {
        // Polygons are filled with the background so that they hide what
        // lies behind them without leaving white patches.
        out += "/PolyFill { ";
        // P looks PolyFill up by name each time it runs, since bind replaces operators only.
        // Redefining it here therefore changes the fill of every polygon drawn later.
        AppendColor(out, Settings.BackGroundColor);
        out += "} def\n";
        // The rectangle takes the same rounded-up size as the integer bounding box in Header, so
        // no unpainted strip is left at the right or top edge. The clip below uses the exact size
        // instead, so it has to come after this fill.
        AppendRectanglePath(out, std::max(1.0, std::ceil(Box.Width())),
                            std::max(1.0, std::ceil(Box.Height())));
        out += ' ';
        AppendColor(out, Settings.BackGroundColor);
        out += "C fill\n";
    }
    // The clip operator leaves its path in place, so newpath drops it before the body starts
    // drawing.
    if (Settings.Clip) {
        AppendRectanglePath(out, Box.Width(), Box.Height());
        out += " clip newpath\n";
    }
    // Moves the lower left corner of the box to the page origin: with a minimum of (90, 40) the
    // body's point (90, 40) lands on (0, 0).
    AppendNumber(out, -Box.Min[0]);
    out += ' ';
    AppendNumber(out, -Box.Min[1]);
    out += " translate\n";
    if (HasText) {
        out += "/" + Settings.FontName + " findfont ";
        AppendNumber(out, CaptionFontSize(Settings));
        out += " scalefont setfont\n";
    }
    return out;
}

// Reports the reason and returns FALSE, so that a failed check in SaveEps is a single return
// statement.
VornBType Refuse(const std::string &What)
{
    ReportFileError(std::string(kSaveCaller) + ": " + What + "\n");
    return FALSE;
}

} // namespace

static VornBType SaveEps(const VPObjectStruct *Obj, VornHmgnMatType Mat,
                         const VPEPSSaveParamsStruct *Params)
{
    // Params is tested first because the next check reads through it. The file name is tested
    // before ReadSettings, which uses it as the title when none is given.
    if (Params == nullptr)
        return Refuse("no parameters");
    if (Params->FileName == nullptr || Params->FileName[0] == '\0')
        return Refuse("no file name");
    if (Obj == nullptr)
        return Refuse("no object to write");
    EpsSettings settings;
    if (!ReadSettings(*Params, settings))
        return FALSE;
    // CollectScene and ReadSettings report their own failures, so only FALSE is passed on here.
    Scene scene;
    if (!CollectScene(Obj, Mat, settings.ColorPS, scene))
        return FALSE;
    if (scene.Primitives.empty() && scene.Captions.empty())
        return Refuse("\"" + std::string(Params->FileName) +
                      "\": nothing to draw, the object has no polygons, polylines, points or "
                      "strings");

    // The drawing has to exist before the header, as the page box and the need for a font are
    // known only from it.
    const Drawing drawing = DrawScene(scene, settings);
    const PageBox box = PageBoxOf(drawing, settings);
    std::string document = Header(settings, box, drawing.HasText);
    document += kProlog;
    document += Setup(settings, box, drawing.HasText);
    document += drawing.Body;
    // Nothing reaches the disk before this point, so a refused object or parameter never touches
    // the target file.
    document += "grestore\nend\nshowpage\n%%Trailer\n%%EOF\n";
    return WriteWholeFile(Params->FileName, kSaveCaller, document) ? TRUE : FALSE;
}

VornBType VPEPSSaveFile(const VPObjectStruct *Obj, VornHmgnMatType Mat,
                        const VPEPSSaveParamsStruct *Params)
try {
    ClearFileError();
    // Params may still be null here, since SaveEps checks it only inside the guarded call. The
    // outer catch takes whatever is thrown outside Guarded or passes through it.
    return Guarded(kSaveCaller, Params != nullptr ? Params->FileName : nullptr,
                   static_cast<VornBType>(FALSE), [&] { return SaveEps(Obj, Mat, Params); });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
