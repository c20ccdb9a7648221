// Wire dithering: lines in the unit cube chosen one by one so that their
// shadows on the XY and the ZY planes draw two images.
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "attr.h"
#include "common/exception_guard.h"
#include "user_wire_dither.h"

namespace {

using Point3 = std::array<double, 3>;

// One of the two views: the image's darkness, its per-pixel weights and the
// darkness the chosen lines have drawn so far.
struct View {
    // Both views always have a size, even the one without an image, because its shadow is still
    // drawn and can be handed back.
    int W = 0, H = 0;
    bool Active = false; // an image was given
    double Fairness = 1.0;
    // One entry per pixel, row by row. Darkness runs from 0 for white to 1 for black. Target and
    // Weight stay empty in an inactive view, so Active must be tested before reading them.
    std::vector<double> Target, Weight, Dark;
};

// Brightness from 0 to 255. Three-channel pixels are weighted with factors that sum to 1: pure red
// (255, 0, 0) gives 76.245, which SetUp turns into a darkness of 0.701.
double Luminance(const VornImgPrcssImgStruct *Img, size_t I)
{
    if (Img->NumChannels == 1)
        return Img->Pixels[I];
    const unsigned char *p = Img->Pixels + 3 * I;
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

// Lets through just the two layouts Luminance can read; anything but one channel is read there as
// three bytes a pixel.
bool Usable(const VornImgPrcssImgStruct *Img)
{
    return Img != nullptr && Img->Pixels != nullptr && Img->Width > 0 && Img->Height > 0 &&
           (Img->NumChannels == 1 || Img->NumChannels == 3);
}

// Prepares one view. Img may be null, but then Other must not be, as it lends its size; Dither
// makes sure that one of the two is there.
void SetUp(View &V, const VornImgPrcssImgStruct *Img, const VornImgPrcssImgStruct *Other,
           double Fairness, double FeatureImportance)
{
    const VornImgPrcssImgStruct *sized = Img != nullptr ? Img : Other;
    V.W = sized->Width;
    V.H = sized->Height;
    V.Active = Img != nullptr;
    V.Fairness = Fairness;
    const size_t n = static_cast<size_t>(V.W) * static_cast<size_t>(V.H);
    // Filled before the early return, since Apply and Projection use Dark in inactive views as
    // well.
    V.Dark.assign(n, 0.0);
    if (!V.Active)
        return;
    V.Target.resize(n);
    for (size_t i = 0; i < n; i++)
        V.Target[i] = 1.0 - Luminance(Img, i) / 255.0;
    // Edges by the Sobel gradient of the darkness, normalised to [0, 1]: the
    // outlines of the picture matter more than its flat areas.
    std::vector<double> edge(n, 0.0);
    double most = 0.0;
    auto at = [&](int X, int Y) {
        // Repeats the border pixels outwards, so the picture's frame does not count as an edge.
        X = std::clamp(X, 0, V.W - 1);
        Y = std::clamp(Y, 0, V.H - 1);
        return V.Target[static_cast<size_t>(Y) * V.W + X];
    };
    for (int y = 0; y < V.H; y++)
        for (int x = 0; x < V.W; x++) {
            // Right column minus left column. A clean step from 0 to 1 across the columns gives 1
            // + 2 + 1 = 4, and a flat area gives 0.
            const double gx = at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1) -
                              at(x - 1, y - 1) - 2 * at(x - 1, y) - at(x - 1, y + 1);
            const double gy = at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1) -
                              at(x - 1, y - 1) - 2 * at(x, y - 1) - at(x + 1, y - 1);
            const double g = std::hypot(gx, gy);
            edge[static_cast<size_t>(y) * V.W + x] = g;
            most = std::max(most, g);
        }
    V.Weight.resize(n);
    // Weights run from 1 in flat areas to 1 + FeatureImportance at the strongest edge. A uniform
    // image has no gradient, and the test on most then leaves every weight at 1 instead of
    // dividing by zero.
    for (size_t i = 0; i < n; i++)
        V.Weight[i] = 1.0 + FeatureImportance * (most > 0.0 ? edge[i] / most : 0.0);
}

// The pixels the segment (A0, B0) - (A1, B1) of the unit square crosses, in
// order along it, each once (a grid walk from cell to cell, so no pixel the
// segment passes through is skipped).
void Raster(const View &V, double A0, double B0, double A1, double B1, std::vector<int> &Out)
{
    // The caller's list is reused, which spares an allocation for each scored candidate.
    Out.clear();
    // Scales to pixel units but stays just below N, so that the coordinate 1.0 falls in the last
    // pixel: with N = 100 it lands in 99, not in 100, which would be outside the image.
    const auto inside = [](double T, int N) { return std::clamp(T * N, 0.0, N * (1.0 - 1e-12)); };
    const double u0 = inside(A0, V.W), v0 = inside(B0, V.H), u1 = inside(A1, V.W),
                 v1 = inside(B1, V.H);
    int x = static_cast<int>(u0), y = static_cast<int>(v0);
    const int endX = static_cast<int>(u1), endY = static_cast<int>(v1);
    const double du = u1 - u0, dv = v1 - v0;
    const int stepX = du > 0 ? 1 : -1, stepY = dv > 0 ? 1 : -1;
    // The fraction of the segment at which it leaves the current column. From 0.5 to 3.5, du is 3
    // and the first border lies at 0.5 / 3 = 0.167; each further column adds 1 / 3. A segment that
    // does not move along an axis gets infinity there, so the other axis is stepped.
    double tMaxX = du != 0 ? ((stepX > 0 ? x + 1 : x) - u0) / du : VORN_INFINITY;
    double tMaxY = dv != 0 ? ((stepY > 0 ? y + 1 : y) - v0) / dv : VORN_INFINITY;
    const double tDeltaX = du != 0 ? 1.0 / std::fabs(du) : VORN_INFINITY;
    const double tDeltaY = dv != 0 ? 1.0 / std::fabs(dv) : VORN_INFINITY;
    Out.push_back(y * V.W + x);
    // Each step moves one cell along one axis, so the sum of the two cell distances is the number
    // of steps needed. It also bounds the loop when rounding makes the walk miss the end cell.
    for (int guard = std::abs(endX - x) + std::abs(endY - y); guard > 0 && (x != endX || y != endY);
         guard--) {
        // Crosses the nearer border first. On a tie, where the segment goes through a pixel
        // corner, the row is stepped first and the pixel beside the corner is included.
        if (tMaxX < tMaxY) {
            x += stepX;
            tMaxX += tDeltaX;
        } else {
            y += stepY;
            tMaxY += tDeltaY;
        }
        // Rounding can step past the last cell along one axis; the image
        // ends there.
        if (x < 0 || x >= V.W || y < 0 || y >= V.H)
            break;
        Out.push_back(y * V.W + x);
    }
}

// Holds the state of the greedy search: both views with the darkness drawn so far. Score tries a
// line without changing that darkness, and Apply commits one, so later scores depend on every line
// applied before them.
class Ditherer
{
  public:
    Ditherer(const VornImgPrcssImgStruct *Img1, const VornImgPrcssImgStruct *Img2, double Intensity,
             double Fairness1, double Fairness2, double FeatureImportance)
        : Intensity_(std::clamp(Intensity, 0.0, 1.0))
    {
        // Each view gets the other's image as a stand-by for its size, hence the swapped
        // arguments.
        SetUp(Xy_, Img1, Img2, Fairness1, FeatureImportance);
        SetUp(Zy_, Img2, Img1, Fairness2, FeatureImportance);
    }

    // How much the line P-Q lowers the weighted difference (its pixels are
    // left in the scratch lists for Apply).
    double Score(const Point3 &P, const Point3 &Q)
    {
        // The first view drops z and the second drops x; both use y as the vertical axis, so one
        // line changes both pictures and is judged by the sum of its gains.
        Raster(Xy_, P[0], P[1], Q[0], Q[1], Px1_);
        Raster(Zy_, P[2], P[1], Q[2], Q[1], Px2_);
        return Gain(Xy_, Px1_) + Gain(Zy_, Px2_);
    }

    void Apply(const Point3 &P, const Point3 &Q)
    {
        // Rasterised afresh, because after a search the scratch lists hold the last line scored,
        // which need not be the one chosen.
        Raster(Xy_, P[0], P[1], Q[0], Q[1], Px1_);
        Raster(Zy_, P[2], P[1], Q[2], Q[1], Px2_);
        // Raster lists a pixel once per line, so a line darkens it by one Intensity_ at most. The
        // cap keeps Dark within 1: 0.9 plus 0.3 becomes 1.
        for (int p : Px1_)
            Xy_.Dark[p] = std::min(1.0, Xy_.Dark[p] + Intensity_);
        for (int p : Px2_)
            Zy_.Dark[p] = std::min(1.0, Zy_.Dark[p] + Intensity_);
    }

    // Turns the drawn darkness into a new grey image that the caller owns. It works for an
    // inactive view too, which shows the shadow the lines happen to cast there.
    VornImgPrcssImgStruct *Projection(bool First) const
    {
        const View &v = First ? Xy_ : Zy_;
        auto *img = static_cast<VornImgPrcssImgStruct *>(VornMalloc(sizeof(VornImgPrcssImgStruct)));
        const size_t n = v.Dark.size();
        auto *pixels = static_cast<unsigned char *>(VornMalloc(n));
        if (img == nullptr || pixels == nullptr) {
            VornFree(img);
            VornFree(pixels);
            return nullptr;
        }
        // Dark lies between 0 and 1, so the result fits a byte: 0 gives 255, 0.25 gives 191 and 1
        // gives 0.
        for (size_t i = 0; i < n; i++)
            pixels[i] = static_cast<unsigned char>(std::lround(255.0 * (1.0 - v.Dark[i])));
        img->Width = v.W;
        img->Height = v.H;
        img->NumChannels = 1;
        img->Pixels = pixels;
        return img;
    }

  private:
    double Gain(const View &V, const std::vector<int> &Pixels) const
    {
        // A view without an image has no say in the choice, and its Target and Weight are empty.
        if (!V.Active)
            return 0.0;
        double sum = 0.0;
        for (int p : Pixels) {
            const double before = V.Target[p] - V.Dark[p];
            const double after = V.Target[p] - std::min(1.0, V.Dark[p] + Intensity_);
            // The drop in squared error. With target 0.8, darkness 0.5 and intensity 0.2, the
            // error goes from 0.3 to 0.1 and the gain is 0.09 - 0.01 = 0.08. Drawing on a white
            // pixel gives -0.04, so a line that spoils bright areas can score below zero.
            sum += V.Weight[p] * (before * before - after * after);
        }
        return V.Fairness * sum;
    }

    double Intensity_;
    View Xy_, Zy_;
    std::vector<int> Px1_, Px2_;
};

// The point at S (0 to 12) along the cube's twelve edges, and which edge.
Point3 EdgePoint(double S, int *Edge)
{
    // Corners are numbered by bits, 1 for x, 2 for y and 4 for z, and each pair differs in exactly
    // one bit.
    static const int kEdges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                      {7, 6}, {6, 4}, {0, 4}, {1, 5}, {3, 7}, {2, 6}};
    // The whole part picks the edge and the rest the place on it: 9.25 lies on edge 9, from corner
    // 1 to corner 5, at (1, 0, 0.25). Clamping sends S = 12 to the end of edge 11.
    const int e = std::clamp(static_cast<int>(std::floor(S)), 0, 11);
    const double t = S - e;
    Point3 p;
    for (int k = 0; k < 3; k++) {
        const double a = (kEdges[e][0] >> k) & 1, b = (kEdges[e][1] >> k) & 1;
        p[static_cast<size_t>(k)] = a + t * (b - a);
    }
    *Edge = e;
    return p;
}

// A wire by its two end points in the unit cube.
struct Line {
    Point3 P, Q;
};

// Makes one two-point polyline per line. Each new polyline is put in front of the list, so walking
// the lines backwards leaves them in the order they were chosen.
VPObjectStruct *LinesObject(const std::vector<Line> &Lines)
{
    VPPolygonStruct *polys = nullptr;
    for (auto l = Lines.rbegin(); l != Lines.rend(); ++l) {
        VPVertexStruct *q = VPAllocVertex2(nullptr);
        VPVertexStruct *p = VPAllocVertex2(q);
        for (size_t k = 0; k < 3; k++) {
            p->Coord[k] = l->P[k];
            q->Coord[k] = l->Q[k];
        }
        polys = VPAllocPolygon(0, p, polys);
    }
    return VPGenPOLYLINEObject(polys);
}

// Runs the greedy choice with Pick giving each step's best candidate (false
// when it has none); hands back the lines and the projections.
template <class PickFunc>
VPObjectStruct *Dither(const VornImgPrcssImgStruct *Img1, const VornImgPrcssImgStruct *Img2,
                       int NumLines, double Intensity, VornImgPrcssImgStruct **OutImg1,
                       VornImgPrcssImgStruct **OutImg2, double Fairness1, double Fairness2,
                       double FeatureImportance, PickFunc Pick)
{
    // Cleared before anything can fail, so a null return leaves null images and not stale
    // pointers.
    if (OutImg1 != nullptr)
        *OutImg1 = nullptr;
    if (OutImg2 != nullptr)
        *OutImg2 = nullptr;
    // An unusable image is treated like a missing one, and the work goes on with the other alone.
    if (!Usable(Img1))
        Img1 = nullptr;
    if (!Usable(Img2))
        Img2 = nullptr;
    if (Img1 == nullptr && Img2 == nullptr)
        return nullptr;
    Ditherer d(Img1, Img2, Intensity, Fairness1, Fairness2, FeatureImportance);
    std::vector<Line> lines;
    for (int i = 0; i < NumLines; i++) {
        Line best;
        double bestScore = 0.0;
        // The number of wires is the user's: when no line helps any more the
        // least harmful one still goes in.
        if (!Pick(d, best, bestScore))
            break;
        // Applied before the next search, so that the next line is scored against what is already
        // drawn.
        d.Apply(best.P, best.Q);
        lines.push_back(best);
    }
    // Reached with no lines when NumLines is zero or negative, or when Pick found nothing at the
    // first step.
    if (lines.empty())
        return nullptr;
    // The projections are made only on request. A failed one leaves its output null while the
    // lines are still returned.
    if (OutImg1 != nullptr)
        *OutImg1 = d.Projection(true);
    if (OutImg2 != nullptr)
        *OutImg2 = d.Projection(false);
    return LinesObject(lines);
}

// A new image of Width x Height pixels of Channels bytes (null when memory
// runs out).
VornImgPrcssImgStruct *NewImage(int Width, int Height, int Channels)
{
    const size_t n = static_cast<size_t>(Width) * static_cast<size_t>(Height) *
                     static_cast<size_t>(Channels);
    auto *img = static_cast<VornImgPrcssImgStruct *>(VornMalloc(sizeof(VornImgPrcssImgStruct)));
    auto *pixels = static_cast<unsigned char *>(VornMalloc(n));
    if (img == nullptr || pixels == nullptr) {
        VornFree(img);
        VornFree(pixels);
        return nullptr;
    }
    img->Width = Width;
    img->Height = Height;
    img->NumChannels = Channels;
    img->Pixels = pixels;
    return img;
}

// One channel of an image as a grey image of its own (a grey image gives
// itself for every channel); null for no usable image.
VornImgPrcssImgStruct *Channel(const VornImgPrcssImgStruct *Img, int C)
{
    if (!Usable(Img))
        return nullptr;
    VornImgPrcssImgStruct *img = NewImage(Img->Width, Img->Height, 1);
    if (img == nullptr)
        return nullptr;
    const size_t n = static_cast<size_t>(Img->Width) * static_cast<size_t>(Img->Height);
    const size_t stride = static_cast<size_t>(Img->NumChannels);
    // A three-channel image is read every third byte starting at C: for C = 1, pixel 2 comes from
    // byte 7. For a grey image C is ignored.
    for (size_t i = 0; i < n; i++)
        img->Pixels[i] = Img->Pixels[stride * i + (stride == 3 ? static_cast<size_t>(C) : 0)];
    return img;
}

// Colour by subtraction: the wires of a channel are in the ink that absorbs
// that channel's light only (cyan for red, magenta for green, yellow for
// blue), each channel dithered on its own by Grey. The result lists the
// three coloured wire sets; the projections hold each channel's shadow.
template <class GreyFunc>
VPObjectStruct *DitherRGB(const VornImgPrcssImgStruct *Img1, const VornImgPrcssImgStruct *Img2,
                          VornImgPrcssImgStruct **OutImg1, VornImgPrcssImgStruct **OutImg2,
                          GreyFunc Grey)
{
    if (OutImg1 != nullptr)
        *OutImg1 = nullptr;
    if (OutImg2 != nullptr)
        *OutImg2 = nullptr;
    // Indexed by view and then by channel. Everything starts as null, so the cleanup at the end
    // can run over all the slots however far the loop got.
    VornImgPrcssImgStruct *out[2][3] = {};
    VPObjectStruct *wires[3] = {};
    bool ok = true;
    // Stops at the first channel that fails, since the result needs all three wire sets.
    for (int c = 0; c < 3 && ok; c++) {
        VornImgPrcssImgStruct *g1 = Channel(Img1, c), *g2 = Channel(Img2, c);
        if (g1 == nullptr && g2 == nullptr)
            ok = false;
        else
            wires[c] = Grey(g1, g2, c, &out[0][c], &out[1][c]);
        // The channel images serve only as input to Grey and are released each round, whether or
        // not it succeeded.
        VornImgPrcssDeleteImg(g1);
        VornImgPrcssDeleteImg(g2);
        ok = ok && wires[c] != nullptr;
    }
    VPObjectStruct *result = nullptr;
    if (ok) {
        result = VPGenLISTObject(nullptr);
        for (int c = 0; c < 3; c++) {
            AttrIDSetObjectRGBColor(wires[c], c == 0 ? 0 : 255, c == 1 ? 0 : 255, c == 2 ? 0 : 255);
            VPListObjectInsert(result, c, wires[c]);
            // The list now holds this wire set; clearing the slot keeps the cleanup below from
            // freeing it a second time.
            wires[c] = nullptr;
        }
        VPListObjectInsert(result, 3, nullptr);
        VornImgPrcssImgStruct **outs[2] = {OutImg1, OutImg2};
        for (int v = 0; v < 2; v++) {
            // A colour projection needs all three channel shadows; if one is absent, the output
            // stays null and the wires are still returned.
            if (outs[v] == nullptr || out[v][0] == nullptr || out[v][1] == nullptr ||
                out[v][2] == nullptr)
                continue;
            const VornImgPrcssImgStruct *r = out[v][0];
            const size_t n = static_cast<size_t>(r->Width) * static_cast<size_t>(r->Height);
            VornImgPrcssImgStruct *img = NewImage(r->Width, r->Height, 3);
            if (img == nullptr)
                continue;
            // Interleaves the three grey shadows, the red one at byte 3 * i, green and blue after
            // it.
            for (size_t i = 0; i < n; i++)
                for (int c = 0; c < 3; c++)
                    img->Pixels[3 * i + static_cast<size_t>(c)] =
                        out[v][c]->Pixels[i * static_cast<size_t>(out[v][c]->NumChannels)];
            *outs[v] = img;
        }
    }
    // Runs on success and on failure. It drops the channel shadows, which have been copied by now,
    // and any wire sets that did not reach the list.
    for (int c = 0; c < 3; c++) {
        VPFreeObject(wires[c]);
        VornImgPrcssDeleteImg(out[0][c]);
        VornImgPrcssDeleteImg(out[1][c]);
    }
    return result;
}

} // namespace

extern "C" {

VPObjectStruct *UserWDDitherCombiBW(const VornImgPrcssImgStruct *Img1,
                                    const VornImgPrcssImgStruct *Img2, int NumLines, int NumPins,
                                    float Intensity, VornImgPrcssImgStruct **OutImg1,
                                    VornImgPrcssImgStruct **OutImg2, float Fairness1,
                                    float Fairness2, float FeatureImportance)
try {
    // At least two pins are needed for a line. The upper bound limits the search, which tries
    // nearly every pair for each wire: 512 pins make 130816 pairs.
    const int pins = std::clamp(NumPins, 2, 512);
    std::vector<Point3> at(static_cast<size_t>(pins));
    std::vector<int> edge(static_cast<size_t>(pins));
    // Spreads the pins evenly over the total edge length of 12, starting half a step in. With 12
    // pins there is one at the middle of each edge; with 24 they sit at 0.25 and 0.75.
    for (int i = 0; i < pins; i++)
        at[static_cast<size_t>(i)] = EdgePoint((i + 0.5) * 12.0 / pins, &edge[static_cast<size_t>(i)]);
    // Searches all pairs exhaustively, so the same input gives the same wires. A pair used before
    // is not excluded and may be chosen again if it still scores best.
    auto pick = [&](Ditherer &D, Line &Best, double &BestScore) {
        bool any = false;
        for (size_t i = 0; i < at.size(); i++)
            for (size_t j = i + 1; j < at.size(); j++) {
                // Two pins on one edge would give a wire running along the edge itself.
                if (edge[i] == edge[j])
                    continue;
                const double s = D.Score(at[i], at[j]);
                // The first pair is taken whatever its score, so a best line exists even when all
                // scores are negative. On equal scores the earlier pair stays.
                if (!any || s > BestScore) {
                    Best = {at[i], at[j]};
                    BestScore = s;
                    any = true;
                }
            }
        return any;
    };
    return Dither(Img1, Img2, NumLines, Intensity, OutImg1, OutImg2, Fairness1, Fairness2,
                  FeatureImportance, pick);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *UserWDDitherStochasticBW(const VornImgPrcssImgStruct *Img1,
                                         const VornImgPrcssImgStruct *Img2, int NumLines,
                                         int NumSamples, int Seed, float Intensity,
                                         VornImgPrcssImgStruct **OutImg1,
                                         VornImgPrcssImgStruct **OutImg2, float Fairness1,
                                         float Fairness2, int Bounded, float FeatureImportance)
try {
    // A count of zero or less falls back to 64, so pick tries at least one line and can always
    // return true.
    const int samples = NumSamples > 0 ? NumSamples : 64;
    // One generator serves the whole call and is not restarted between wires, so each wire is
    // chosen from new candidates, while the same Seed repeats the run.
    std::mt19937 random(static_cast<unsigned>(Seed));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> faces(0, 5);
    auto onFace = [&](int Face) {
        Point3 p{unit(random), unit(random), unit(random)};
        // Faces 0 to 5 are the low and high sides of x, y and z in turn: face 5 sets coordinate 2
        // to 1. The other two coordinates stay random.
        p[static_cast<size_t>(Face / 2)] = Face % 2;
        return p;
    };
    auto pick = [&](Ditherer &D, Line &Best, double &BestScore) {
        for (int k = 0; k < samples; k++) {
            Line l;
            if (Bounded) {
                const int f = faces(random);
                int g = faces(random);
                // Drawn again until the faces differ, as two points on one face would give a wire
                // lying flat in it.
                while (g == f)
                    g = faces(random);
                l = {onFace(f), onFace(g)};
            } else {
                // Unbounded wires may start and end anywhere inside the cube.
                l = {{unit(random), unit(random), unit(random)},
                     {unit(random), unit(random), unit(random)}};
            }
            const double s = D.Score(l.P, l.Q);
            // Taking the first sample unconditionally makes sure Best is set even if every
            // candidate does harm.
            if (k == 0 || s > BestScore) {
                Best = l;
                BestScore = s;
            }
        }
        return true;
    };
    return Dither(Img1, Img2, NumLines, Intensity, OutImg1, OutImg2, Fairness1, Fairness2,
                  FeatureImportance, pick);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *UserWDDitherCombiRGB(const VornImgPrcssImgStruct *Img1,
                                     const VornImgPrcssImgStruct *Img2, int NumLines, int NumPins,
                                     float Intensity, VornImgPrcssImgStruct **OutImg1,
                                     VornImgPrcssImgStruct **OutImg2, float Fairness1,
                                     float Fairness2, float FeatureImportance)
try {
    // Each channel runs the full search, so the result holds up to three times NumLines wires. The
    // channel number is unused here because the pin search involves no chance.
    return DitherRGB(Img1, Img2, OutImg1, OutImg2,
                     [&](const VornImgPrcssImgStruct *G1, const VornImgPrcssImgStruct *G2, int,
                         VornImgPrcssImgStruct **O1, VornImgPrcssImgStruct **O2) {
                         return UserWDDitherCombiBW(G1, G2, NumLines, NumPins, Intensity, O1, O2,
                                                    Fairness1, Fairness2, FeatureImportance);
                     });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *UserWDDitherStochasticRGB(const VornImgPrcssImgStruct *Img1,
                                          const VornImgPrcssImgStruct *Img2, int NumLines,
                                          int NumSamples, int Seed, float Intensity,
                                          VornImgPrcssImgStruct **OutImg1,
                                          VornImgPrcssImgStruct **OutImg2, float Fairness1,
                                          float Fairness2, int Bounded, float FeatureImportance)
try {
    return DitherRGB(Img1, Img2, OutImg1, OutImg2,
                     [&](const VornImgPrcssImgStruct *G1, const VornImgPrcssImgStruct *G2, int C,
                         VornImgPrcssImgStruct **O1, VornImgPrcssImgStruct **O2) {
                         // Shifting the seed gives each channel its own candidates: Seed 7 runs
                         // with 7, 8 and 9. With one seed for all three, the colours would choose
                         // from the same first lines.
                         return UserWDDitherStochasticBW(G1, G2, NumLines, NumSamples, Seed + C,
                                                         Intensity, O1, O2, Fairness1, Fairness2,
                                                         Bounded, FeatureImportance);
                     });
} catch (...) {
    // Exceptions are stopped here so that none crosses into C callers; the empty braces return a
    // null pointer.
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
