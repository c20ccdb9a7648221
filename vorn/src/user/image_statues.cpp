// Statues whose views along the axes draw given images. Blob statues put one
// blob (or crossed plates, one facing each view) in every cell a view sees,
// sized by that view's pixel; a permutation per layer (or a Latin square for
// three views) makes every pixel see exactly one cell. Pixel statues dither
// the images and pair the set pixels of the views so that the points'
// projections are the dithered images.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "attr.h"
#include "geom.h"
#include "img_rgb.h"
#include "user_statues.h"
#include "vp.h"
#include "common/exception_guard.h"

// Named, not anonymous: the kernel compiles its files in batches.
namespace vorn_statues {

// The four channels share one layout, N * N entries stored row by row, so a single index addresses
// the same pixel in each of them.
struct Image {
    int N = 0; // square: N x N
    std::vector<double> Grey, Red, Green, Blue; // 0..1, row 0 at the bottom

    // X is the column and Y the row counted from the bottom. Nothing is range checked, so callers
    // keep both within 0 to N - 1.
    double At(const std::vector<double> &Channel, int X, int Y) const { return Channel[Y * N + X]; }
};

// A square image read; false (reported) when it does not read or is not
// square.
bool Read(const char *File, Image &Out)
{
    if (File == nullptr) {
        VornUserFatalError(CAGD_ERR_UNDEF_GEOM);
        return false;
    }
    int maxX = 0, maxY = 0, alpha = 0;
    unsigned char *rgb = VrnImgReadImage2(File, &maxX, &maxY, &alpha);
    if (rgb == nullptr)
        return false;
    // The reader hands back the highest column and row indices, so the pixel counts are one more
    // than these.
    const int w = maxX + 1, h = maxY + 1;
    if (w != h || w < 1) {
        VornFree(rgb);
        VornUserFatalError(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    // Out is filled only after the shape test, so a rejected image leaves it as it was. The byte
    // buffer is released on the rejecting path as well as after the copy.
    Out.N = w;
    const size_t n = static_cast<size_t>(w) * h;
    Out.Grey.resize(n);
    Out.Red.resize(n);
    Out.Green.resize(n);
    Out.Blue.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Out.Red[i] = rgb[3 * i] / 255.0;
        Out.Green[i] = rgb[3 * i + 1] / 255.0;
        Out.Blue[i] = rgb[3 * i + 2] / 255.0;
        Out.Grey[i] = 0.299 * Out.Red[i] + 0.587 * Out.Green[i] + 0.114 * Out.Blue[i];
    }
    VornFree(rgb);
    return true;
}

// The image averaged down (or repeated up) to Res x Res pixels.
Image Resample(const Image &Src, int Res)
{
    Image out;
    out.N = Res;
    const size_t n = static_cast<size_t>(Res) * Res;
    out.Grey.assign(n, 0.0);
    out.Red.assign(n, 0.0);
    out.Green.assign(n, 0.0);
    out.Blue.assign(n, 0.0);
    for (int r = 0; r < Res; ++r)
        for (int c = 0; c < Res; ++c) {
            // Pixel c averages source columns x0 up to but not including x1. Shrinking 5 columns
            // to 2 gives the ranges 0-1 and 2-4, so nothing is skipped or counted twice. Enlarging
            // 2 to 4 would give empty ranges, and the x0 + 1 floor widens them to one column,
            // giving 0, 0, 1, 1. It also keeps count from being zero.
            const int x0 = c * Src.N / Res, x1 = std::max(x0 + 1, (c + 1) * Src.N / Res);
            const int y0 = r * Src.N / Res, y1 = std::max(y0 + 1, (r + 1) * Src.N / Res);
            double sum[4] = {0, 0, 0, 0};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    sum[0] += Src.At(Src.Grey, x, y);
                    sum[1] += Src.At(Src.Red, x, y);
                    sum[2] += Src.At(Src.Green, x, y);
                    sum[3] += Src.At(Src.Blue, x, y);
                }
            const double count = static_cast<double>((x1 - x0) * (y1 - y0));
            const size_t at = static_cast<size_t>(r) * Res + c;
            out.Grey[at] = sum[0] / count;
            out.Red[at] = sum[1] / count;
            out.Green[at] = sum[2] / count;
            out.Blue[at] = sum[3] / count;
        }
    return out;
}

// Turns a grey value into the fraction of a cell's side that the cell's shape takes up.
struct Sizing {
    int Negate;
    double Intensity, MinIntensity;

    double Of(double Grey) const
    {
        const double v = Negate ? 1.0 - Grey : Grey;
        // The lower bound is applied last and so wins over the cap at 1. With Intensity 1.5 and
        // MinIntensity 0.2, grey 0.8 gives 1.2 and is cut to 1, while grey 0.1 gives 0.15 and is
        // raised to 0.2.
        return std::max(MinIntensity, std::min(1.0, Intensity * v));
    }
};

// The pixel a cell shows in one view: its image, column and row.
struct Pixel {
    // Borrowed, not owned: the image must outlive the pixel. BlobStatue keeps its views in a
    // vector that is not resized once pixels point into it.
    const Image *Img;
    int X, Y;

    double Grey() const { return Img->At(Img->Grey, X, Y); }
    // Coloring 1 paints the grey level and 2 the red, green and blue levels; other values leave
    // the object without a colour. Rounding to nearest, rather than truncating, keeps a level from
    // slipping down by one after the division by 255 and the averaging.
    void Colour(VPObjectStruct *Obj, int Coloring) const
    {
        if (Coloring == 1) {
            const int g = static_cast<int>(std::lround(255.0 * Grey()));
            AttrIDSetObjectRGBColor(Obj, g, g, g);
        } else if (Coloring == 2)
            AttrIDSetObjectRGBColor(Obj, static_cast<int>(std::lround(255.0 * Img->At(Img->Red, X, Y))),
                                    static_cast<int>(std::lround(255.0 * Img->At(Img->Green, X, Y))),
                                    static_cast<int>(std::lround(255.0 * Img->At(Img->Blue, X, Y))));
    }
    void MapTexture(VPObjectStruct *Obj) const
    {
        // Objects that are not polygonal, null included, are passed over silently and get no
        // texture coordinates.
        if (Obj == nullptr || !VP_IS_POLY_OBJ(Obj))
            return;
        // The centre of the pixel in texture space: column 0 of 4 gives u = 0.125. All vertices
        // get the same pair, so the whole shape shows one spot of the texture instead of a
        // stretched copy of it.
        const double u = (X + 0.5) / Img->N, v = (Y + 0.5) / Img->N;
        for (VPPolygonStruct *p = Obj->U.Pl; p != nullptr; p = p->Pnext) {
            VPVertexStruct *v0 = p->PVertex;
            for (VPVertexStruct *q = v0; q != nullptr; q = q->Pnext) {
                AttrIDSetUVAttrib(&q->Attr, VORN_ATTR_ID_VERTEX_UV, u, v);
                // A vertex chain may be closed into a ring or end in null. This test stops the
                // ring after one round, and the loop condition handles the open chain.
                if (q->Pnext == v0)
                    break;
            }
        }
    }
};

// The settings shared by all cells of one blob statue. Cell is the side length of a cell, and the
// sizes computed through Size are fractions of it.
struct Statue {
    double Cell;
    int TextureMapping, Coloring;
    Sizing Size;

    // The square plate of side Side about Centre facing axis Axis.
    VPObjectStruct *Plate(const double Centre[3], int Axis, double Side) const
    {
        // The two axes that span the plate, taken in cyclic order: Axis 1 gives a = 2 and b = 0.
        // The coordinate along Axis stays at the centre, which keeps the plate flat.
        const int a = (Axis + 1) % 3, b = (Axis + 2) % 3;
        const double h = 0.5 * Side * Cell;
        const double corners[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        VPVertexStruct *first = nullptr;
        // Each new vertex is put in front of the chain built so far, so going from corner 3 down
        // to 0 leaves the chain in the order of the table.
        for (int k = 3; k >= 0; --k) {
            first = VPAllocVertex2(first);
            for (int c = 0; c < 3; ++c)
                first->Coord[c] = Centre[c];
            first->Coord[a] += corners[k][0];
            first->Coord[b] += corners[k][1];
        }
        return VPGenPOLYObject(VPAllocPolygon(0, first, nullptr));
    }

    // One cell: the blob scaled by the views' sizes, or a plate per view.
    VPObjectStruct *Cell3(const int Ijk[3], const VPObjectStruct *Blob, const Pixel *Views, int NumViews) const
    {
        double centre[3];
        for (int c = 0; c < 3; ++c)
            centre[c] = (Ijk[c] + 0.5) * Cell;
        // The view along Y faces Y, along X faces X, down Z faces Z.
        static const int kFacing[3] = {1, 0, 2};
        // Only the first NumViews entries are set. With two views sizes[2] holds no value, hence
        // the NumViews tests before it is used below.
        double sizes[3];
        for (int v = 0; v < NumViews; ++v)
            sizes[v] = Size.Of(Views[v].Grey());
        // Without a blob each view gets its own plate, so every plate can carry the exact size and
        // colour of its view's pixel, with no compromise between views.
        if (Blob == nullptr) {
            VPObjectStruct *cross = VPGenLISTObject(nullptr);
            for (int v = 0; v < NumViews; ++v) {
                VPObjectStruct *plate = Plate(centre, kFacing[v], sizes[v]);
                Decorate(plate, Views[v]);
                VPListObjectAppend(cross, plate);
            }
            return cross;
        }
        // Extents: X seen by views 0 and 2, Y by 1 and 2, Z by 0 and 1.
        const double sx = NumViews == 3 ? std::min(sizes[0], sizes[2]) : sizes[0];
        // Taking the smaller size keeps the blob from exceeding what either view asks for. Sizes
        // 0.8, 0.5 and 0.3 give extents 0.3, 0.3 and 0.5 for three views. For two views, 0.8 and
        // 0.5 give 0.8, 0.5 and 0.5, since only Z is seen by both.
        const double sy = NumViews == 3 ? std::min(sizes[1], sizes[2]) : sizes[1];
        const double sz = std::min(sizes[0], sizes[1]);
        VornHmgnMatType scale, move, mat;
        MatGenMatScale(sx * Cell, sy * Cell, sz * Cell, scale);
        MatGenMatTrans(centre[0], centre[1], centre[2], move);
        // The scaling has to act before the move, about the blob's own origin; the other way round
        // it would also scale the offset to the cell's centre. A blob of unit size about the
        // origin therefore fills its cell at size 1.
        MatMultTwo4by4(mat, scale, move);
        VPObjectStruct *blob = GMTransformObject(Blob, mat);
        // One blob can carry only one decoration, so it takes that of the first view. A null
        // result goes on to BlobStatue, which gives up the whole statue.
        if (blob != nullptr)
            Decorate(blob, Views[0]);
        return blob;
    }

    void Decorate(VPObjectStruct *Obj, const Pixel &P) const
    {
        // Texture mapping takes precedence: when it is on, Coloring has no effect.
        if (TextureMapping)
            P.MapTexture(Obj);
        else
            P.Colour(Obj, Coloring);
    }
};

// The permutation of a layer's columns that Spread names.
std::vector<int> Permutation(int N, int Spread, std::mt19937 &Random)
{
    // Whatever the case, the result holds each of 0 to N - 1 once, which the one-cell-per-pixel
    // rule rests on. For N = 6, Spread 3 gives 5 4 3 2 1 0, Spread 6 gives 3 4 5 0 1 2 and Spread
    // 7 gives 2 1 0 5 4 3. Other values keep the identity, which Spread 0 then shuffles.
    std::vector<int> p(N);
    for (int i = 0; i < N; ++i)
        switch (Spread) {
        case 3:
            p[i] = N - 1 - i;
            break;
        case 6:
            p[i] = (i + N / 2) % N;
            break;
        case 7:
            p[i] = (N - 1 - i + N / 2) % N;
            break;
        default:
            p[i] = i;
        }
    if (Spread == 0)
        std::shuffle(p.begin(), p.end(), Random);
    return p;
}

// The comparisons are written as negated "greater than" tests so that NaN fails them too.
// MinIntensity need only be finite; it may be negative or above 1.
bool GoodSizes(int Resolution, double Intensity, double MinIntensity, double CellSize)
{
    if (Resolution < 3 || Resolution > 1000 || !(Intensity > 0.0) || !std::isfinite(Intensity) ||
        !std::isfinite(MinIntensity) || !(CellSize > 0.0) || !std::isfinite(CellSize)) {
        VornUserFatalError(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    return true;
}

// Builds Resolution * Resolution cells, one for each pair of layer k and column i, and returns
// them in a list that the caller owns. Any image that fails to read, or any cell that cannot be
// made, yields null.
VPObjectStruct *BlobStatue(const char *const *Files, int NumImages, int TextureMapping, const VPObjectStruct *Blob,
                           int Spread, int Coloring, int Resolution, int Negate, double Intensity,
                           double MinIntensity, double CellSize)
{
    if (!GoodSizes(Resolution, Intensity, MinIntensity, CellSize))
        return nullptr;
    std::vector<Image> views(NumImages);
    for (int v = 0; v < NumImages; ++v) {
        Image read;
        if (!Read(Files[v], read))
            return nullptr;
        views[v] = Resample(read, Resolution);
    }
    const Statue statue{CellSize, TextureMapping, Coloring, {Negate, Intensity, MinIntensity}};
    // A fixed seed makes repeated calls with the same input give the same statue.
    std::mt19937 random(301060);
    const int n = Resolution;
    VPObjectStruct *result = VPGenLISTObject(nullptr);
    // This draws from the generator even for two images, where the result is not used. Under
    // Spread 0, skipping it there would change the shuffles of all layers that follow.
    const std::vector<int> shared = Permutation(n, Spread, random);
    for (int k = 0; k < n; ++k) {
        const std::vector<int> p = NumImages == 2 ? Permutation(n, Spread, random) : shared;
        for (int i = 0; i < n; ++i) {
            // With two images any permutation per layer will do. With three, shifting one
            // permutation by k makes a Latin square: for n = 3 and p = 0 1 2, layer 1 has j = 1 2
            // 0. For a fixed i, j runs through all rows as k does, so the top view also meets each
            // (i, j) exactly once.
            const int j = NumImages == 2 ? p[i] : (p[i] + k) % n;
            const int ijk[3] = {i, j, k};
            // The views look along Y, X and Z, so they see (i, k), (j, k) and (i, j). For two
            // images the third entry merely repeats the second view to keep the index in range,
            // and Cell3 does not look at it.
            const Pixel pixels[3] = {{&views[0], i, k}, {&views[1], j, k}, {&views[NumImages - 1], i, j}};
            VPObjectStruct *cell = statue.Cell3(ijk, Blob, pixels, NumImages);
            if (cell == nullptr) {
                // Frees the list together with the cells already appended to it.
                VPFreeObject(result);
                return nullptr;
            }
            VPListObjectAppend(result, cell);
        }
    }
    return result;
}

// ---- Pixel statues.

// The image dithered: true where a pixel is set.
std::vector<char> Dither(const Image &Img, int Size, int Negate, int Contrast)
{
    static const int kBayer2[4] = {0, 2, 3, 1};
    static const int kMagic3[9] = {6, 8, 4, 1, 0, 3, 5, 2, 7};
    static const int kBayer4[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    // Any size other than 2 or 3 falls to the 4 x 4 table, so GoodDither must have limited Size to
    // 2 to 4 first; a larger one would index past the table.
    const int *m = Size == 2 ? kBayer2 : Size == 3 ? kMagic3 : kBayer4;
    std::vector<char> on(static_cast<size_t>(Img.N) * Img.N);
    for (int y = 0; y < Img.N; ++y)
        for (int x = 0; x < Img.N; ++x) {
            double v = Img.At(Img.Grey, x, y);
            // Stretches the grey about the middle: Contrast 2 turns 0.7 into 0.9, and 1 changes
            // nothing.
            v = std::clamp(0.5 + (v - 0.5) * Contrast, 0.0, 1.0);
            if (Negate)
                v = 1.0 - v;
            // The table is tiled over the image, and its ranks become thresholds strictly between
            // 0 and 1, so black never sets a pixel and white always does. For Size 2 they are
            // 0.125, 0.375, 0.625 and 0.875, so an even grey of 0.5 sets two pixels in four.
            const double threshold = (m[(y % Size) * Size + x % Size] + 0.5) / (Size * Size);
            on[static_cast<size_t>(y) * Img.N + x] = v > threshold;
        }
    return on;
}

struct StatuePt {
    double X, Y, Z;
};

// A and B (sorted) paired by rank: the larger count decides the number of
// pairs, the smaller one's items repeat evenly.
void RankPairs(const std::vector<int> &A, const std::vector<int> &B, int Z, std::vector<StatuePt> &Out)
{
    // An item without any partner gives no point, so its pixel stays unset in the statue.
    if (A.empty() || B.empty())
        return;
    // A = {1, 4} and B = {0, 2, 5, 7} give m = 4 and the pairs (1, 0), (1, 2), (4, 5), (4, 7). The
    // index into the shorter list rises by at most one per step, so no item of either list is left
    // out. The added 0.5 puts points at cell centres.
    const size_t m = std::max(A.size(), B.size());
    for (size_t t = 0; t < m; ++t)
        Out.push_back({A[t * A.size() / m] + 0.5, B[t * B.size() / m] + 0.5, Z + 0.5});
}

// Makes the point list object, moving each coordinate by up to half of Jitter either way. The
// count is stored before the empty test, so an empty set reports both a count of zero and an
// error.
VPObjectStruct *PointList(std::vector<StatuePt> &Pts, double Jitter, int *NumPoints)
{
    std::mt19937 random(301060);
    std::uniform_real_distribution<double> shift(-0.5 * Jitter, 0.5 * Jitter);
    if (NumPoints != nullptr)
        *NumPoints = static_cast<int>(Pts.size());
    if (Pts.empty()) {
        VornUserFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    VPVertexStruct *first = nullptr;
    // Runs backwards because vertices are added at the front, which leaves the chain in the order
    // of Pts.
    for (size_t i = Pts.size(); i-- > 0;) {
        first = VPAllocVertex2(first);
        first->Coord[0] = Pts[i].X + (Jitter > 0.0 ? shift(random) : 0.0);
        first->Coord[1] = Pts[i].Y + (Jitter > 0.0 ? shift(random) : 0.0);
        first->Coord[2] = Pts[i].Z + (Jitter > 0.0 ? shift(random) : 0.0);
    }
    return VPGenPOINTLISTObject(VPAllocPolygon(0, first, nullptr));
}

// Pixel statues use the images unscaled and index them all with the first one's size, so differing
// sizes must be refused here.
bool ReadSameSize(const char *const *Files, int Count, std::vector<Image> &Out)
{
    Out.resize(Count);
    for (int v = 0; v < Count; ++v)
        if (!Read(Files[v], Out[v]))
            return false;
    for (int v = 1; v < Count; ++v)
        if (Out[v].N != Out[0].N) {
            VornUserFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
            return false;
        }
    return true;
}

// The negated comparison also rejects a NaN Jitter. Zero is allowed and leaves the points on the
// cell centres.
bool GoodDither(int DitherSize, int Contrast, double Jitter)
{
    if (DitherSize < 2 || DitherSize > 4 || Contrast < 1 || Contrast > 20 || !(Jitter >= 0.0) ||
        !std::isfinite(Jitter)) {
        VornUserFatalError(CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    return true;
}

} // namespace vorn_statues

// The try block spans the whole function body, so an exception such as a failed allocation is
// reported and becomes a null result instead of reaching the caller.
VPObjectStruct *UserMake3DStatueFrom2Images(const char *Image1, const char *Image2, int TextureMapping,
                                            const VPObjectStruct *Blob, int Spread, int Coloring, int Resolution,
                                            int Negate, double Intensity, double MinIntensity, double CellSize)
try {
    const char *files[2] = {Image1, Image2};
    return vorn_statues::BlobStatue(files, 2, TextureMapping, Blob, Spread, Coloring, Resolution, Negate, Intensity,
                                    MinIntensity, CellSize);
} catch (...) {
    vorn::ReportEscapingException("UserMake3DStatueFrom2Images");
    return nullptr;
}

VPObjectStruct *UserMake3DStatueFrom3Images(const char *Image1, const char *Image2, const char *Image3,
                                            int TextureMapping, const VPObjectStruct *Blob, int Spread,
                                            int Coloring, int Resolution, int Negate, double Intensity,
                                            double MinIntensity, double CellSize)
try {
    const char *files[3] = {Image1, Image2, Image3};
    return vorn_statues::BlobStatue(files, 3, TextureMapping, Blob, Spread, Coloring, Resolution, Negate, Intensity,
                                    MinIntensity, CellSize);
} catch (...) {
    vorn::ReportEscapingException("UserMake3DStatueFrom3Images");
    return nullptr;
}

VPObjectStruct *User3DDither2Images(const char *Image1, const char *Image2, int DitherSize, int MatchingWidth,
                                    int Negate, int Contrast, int Spread, double Jitter, int *NumPoints)
try {
    using namespace vorn_statues;
    (void)Spread;
    // Cleared first, so the early returns below leave a count of zero.
    if (NumPoints != nullptr)
        *NumPoints = 0;
    if (!GoodDither(DitherSize, Contrast, Jitter))
        return nullptr;
    const char *files[2] = {Image1, Image2};
    std::vector<Image> imgs;
    if (!ReadSameSize(files, 2, imgs))
        return nullptr;
    const int n = imgs[0].N;
    // A width below 1 is raised to 1, since with zero the band loop would never reach n. A width
    // of n or more makes the whole row one band.
    const int width = std::max(1, MatchingWidth);
    const std::vector<char> a = Dither(imgs[0], DitherSize, Negate, Contrast);
    const std::vector<char> b = Dither(imgs[1], DitherSize, Negate, Contrast);
    std::vector<StatuePt> pts;
    for (int z = 0; z < n; ++z) {
        // Layer z is row z of both images: the first gives the x values and the second the y
        // values. Bands and columns are visited in rising order, so all four lists come out
        // sorted, as RankPairs expects.
        std::vector<int> restA, restB, allA, allB;
        for (int band = 0; band * width < n; ++band) {
            std::vector<int> xa, yb;
            for (int c = band * width; c < std::min(n, (band + 1) * width); ++c) {
                if (a[static_cast<size_t>(z) * n + c])
                    xa.push_back(c);
                if (b[static_cast<size_t>(z) * n + c])
                    yb.push_back(c);
            }
            allA.insert(allA.end(), xa.begin(), xa.end());
            allB.insert(allB.end(), yb.begin(), yb.end());
            // Pairing within a band keeps x and y close together, so a small width gathers the
            // points near the diagonal x = y. A band where only one image has set pixels puts them
            // aside for the row.
            if (!xa.empty() && !yb.empty())
                RankPairs(xa, yb, z, pts);
            else {
                restA.insert(restA.end(), xa.begin(), xa.end());
                restB.insert(restB.end(), yb.begin(), yb.end());
            }
        }
        // What a band left unpaired, paired over the row.
        RankPairs(restA, restB.empty() ? allB : restB, z, pts);
        // At most one of the two calls adds points. If both rests hold items, the first call
        // covers both; if only one does, it is paired with the other image's whole row. With width
        // 2, x = 0 and y = 3 miss each other in their bands and meet here.
        if (restA.empty())
            RankPairs(allA, restB, z, pts);
    }
    return PointList(pts, Jitter, NumPoints);
} catch (...) {
    vorn::ReportEscapingException("User3DDither2Images");
    return nullptr;
}

// A point is placed only where all three dithered images are set, so no view gains a stray pixel.
// Three passes then cover the front, side and top pixels in turn. A pixel for which no such
// position exists stays uncovered.
VPObjectStruct *User3DDither3Images(const char *Image1, const char *Image2, const char *Image3, int DitherSize,
                                    int MatchingWidth, int Negate, int Contrast, int Spread, double Jitter,
                                    int *NumPoints)
try {
    using namespace vorn_statues;
    (void)MatchingWidth;
    if (NumPoints != nullptr)
        *NumPoints = 0;
    if (!GoodDither(DitherSize, Contrast, Jitter))
        return nullptr;
    const char *files[3] = {Image1, Image2, Image3};
    std::vector<Image> imgs;
    if (!ReadSameSize(files, 3, imgs))
        return nullptr;
    const int n = imgs[0].N;
    const size_t nn = static_cast<size_t>(n) * n;
    const std::vector<char> front = Dither(imgs[0], DitherSize, Negate, Contrast); // (x, z)
    const std::vector<char> side = Dither(imgs[1], DitherSize, Negate, Contrast);  // (y, z)
    const std::vector<char> top = Dither(imgs[2], DitherSize, Negate, Contrast);   // (x, y)
    auto F = [&](int x, int z) { return front[static_cast<size_t>(z) * n + x] != 0; };
    auto S = [&](int y, int z) { return side[static_cast<size_t>(z) * n + y] != 0; };
    auto T = [&](int x, int y) { return top[static_cast<size_t>(y) * n + x] != 0; };
    // Mark the side and top pixels already covered by some point. The front needs no such record,
    // as the first pass visits each of its pixels once.
    std::vector<char> sideHit(nn, 0), topHit(nn, 0);
    std::vector<StatuePt> pts;
    std::mt19937 random(301060);
    auto add = [&](int x, int y, int z) {
        pts.push_back({x + 0.5, y + 0.5, z + 0.5});
        sideHit[static_cast<size_t>(z) * n + y] = 1;
        topHit[static_cast<size_t>(y) * n + x] = 1;
    };
    // The preferred order of the free coordinate c for the pixel at p.
    auto order = [&](int P) {
        std::vector<int> c(n);
        for (int i = 0; i < n; ++i)
            c[i] = i;
        if (Spread == 0)
            std::shuffle(c.begin(), c.end(), random);
        else {
            // Candidates are ranked by distance from the target, and the stable sort puts the
            // lower one first on ties. For n = 5 and P = 1, Spread 1 aims at 1 and gives 1 0 2 3
            // 4, while Spread 2 aims at 3 and gives 3 2 4 1 0.
            const int target = Spread % 2 == 1 ? P : n - 1 - P;
            std::stable_sort(c.begin(), c.end(),
                             [&](int A, int B) { return std::abs(A - target) < std::abs(B - target); });
        }
        return c;
    };
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            if (!F(x, z))
                continue;
            int best = -1;
            for (const int y : order(x)) {
                if (!S(y, z) || !T(x, y))
                    continue;
                // A point that also covers new side and top pixels first.
                if (!sideHit[static_cast<size_t>(z) * n + y] && !topHit[static_cast<size_t>(y) * n + x]) {
                    best = y;
                    break;
                }
                // Fallback: the most preferred allowed y, used when none covers a new pixel in
                // both other views.
                if (best < 0)
                    best = y;
            }
            if (best >= 0)
                add(x, best, z);
        }
    // Adds one point for each side pixel still uncovered. These points also mark the top view,
    // which leaves less for the last pass. Only uncovered pixels get points, so no position is
    // used twice.
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < n; ++y)
            if (S(y, z) && !sideHit[static_cast<size_t>(z) * n + y])
                for (const int x : order(y))
                    if (F(x, z) && T(x, y)) {
                        add(x, y, z);
                        break;
                    }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (T(x, y) && !topHit[static_cast<size_t>(y) * n + x])
                for (const int z : order(x))
                    if (F(x, z) && S(y, z)) {
                        add(x, y, z);
                        break;
                    }
    return PointList(pts, Jitter, NumPoints);
} catch (...) {
    vorn::ReportEscapingException("User3DDither3Images");
    return nullptr;
}
