// Images drawn by curves. A database holds, for every combination of the
// images' darkness levels, the strokes of one cell; each pixel's cell takes
// the strokes of its levels. Levels come by rounding or by error diffusion
// (the error spread to the right and below, so that the strokes' density
// follows the darkness on average), optionally over noise. Strokes may be
// clipped to the cell's disk and joined end to end across cells.
#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <random>
#include <utility>
#include <vector>

#include "attr_object_get.h"
#include "user_dither_crvs.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace vorn_dither_crvs {

// A point in the plane, one unit to a pixel. In a glyph it is relative to the cell's corner; the
// pixel's column and row are added when the cell is drawn.
struct P2 {
    double X, Y;
};
using Stroke = std::vector<P2>;
using Glyph = std::vector<Stroke>;

} // namespace vorn_dither_crvs

struct UserDitherByCurvesDBStruct {
    // A database that loaded has 2 or 3 images and from 2 to kMaxLevels levels, so Glyphs holds
    // Levels squared or cubed entries.
    int Images = 0, Levels = 0;
    std::vector<vorn_dither_crvs::Glyph> Glyphs; // level of image 1 fastest
};

static_assert(sizeof(UserDitherByCurvesParamStruct) == 24000072, "the record's layout is fixed");

// Named, not anonymous: the kernel compiles its files in batches.
namespace vorn_dither_crvs {

// Bounds the glyph table: three images at 64 levels need 262144 entries, which an int still
// counts.
constexpr int kMaxLevels = 64;

// A member of the database file: a polyline object (strokes) or a number
// (no stroke).
bool ReadGlyph(const VPObjectStruct *Obj, Glyph &Out)
{
    if (Obj == nullptr)
        return false;
    // The glyph stays empty but valid, so a combination of levels may draw nothing.
    if (VP_IS_NUM_OBJ(Obj))
        return true;
    if (!VP_IS_POLY_OBJ(Obj) || !VP_IS_POLYLINE_OBJ(Obj))
        return false;
    for (const VPPolygonStruct *p = Obj->U.Pl; p != nullptr; p = p->Pnext) {
        Stroke s;
        for (const VPVertexStruct *v = p->PVertex; v != nullptr; v = v->Pnext) {
            s.push_back({v->Coord[0], v->Coord[1]});
            // A closed vertex list never reaches null, so the walk ends at the vertex that leads
            // back to the first.
            if (v->Pnext == p->PVertex)
                break;
        }
        // Later steps rely on two points or more: drawing walks segments, and Merge takes the
        // front and back as distinct ends.
        if (s.size() >= 2)
            Out.push_back(std::move(s));
    }
    return true;
}

// The part of the segment A B inside the disk about C of radius R, or
// false when none is.
bool ClipToDisk(P2 &A, P2 &B, P2 C, double R)
{
    // Points of the segment are A + t (B - A); putting them into the circle's equation gives a t²
    // + b t + c = 0, whose roots are the crossings. For the diagonal (0,0)-(1,1) and the disk
    // about (0.5,0.5) of radius 0.5, a = 2, b = -2, c = 0.25, so t runs from about 0.146 to 0.854.
    const double dx = B.X - A.X, dy = B.Y - A.Y, fx = A.X - C.X, fy = A.Y - C.Y;
    const double a = dx * dx + dy * dy, b = 2 * (fx * dx + fy * dy), c = fx * fx + fy * fy - R * R;
    // A segment of no length would divide by zero below; it is kept whole if its point lies in the
    // disk.
    if (a <= 0.0)
        return c <= 0.0;
    const double disc = b * b - 4 * a * c;
    // A line that misses the circle or only touches it leaves no length to draw.
    if (disc <= 0.0)
        return false;
    const double s = std::sqrt(disc);
    // Limiting the roots to [0, 1] keeps ends that are already inside; an empty range means the
    // segment lies wholly outside.
    const double t0 = std::max(0.0, (-b - s) / (2 * a)), t1 = std::min(1.0, (-b + s) / (2 * a));
    if (t1 <= t0)
        return false;
    // B's new value needs the old A, which the next line overwrites.
    const P2 a0 = A;
    A = {a0.X + t0 * dx, a0.Y + t0 * dy};
    B = {a0.X + t1 * dx, a0.Y + t1 * dy};
    return true;
}

// The darkness of each image's pixels quantised to levels, into Levels
// (NumImages grids of Width x Height doubles, the caller's working area).
void Quantise(const UserDitherByCurvesParamStruct *P, int NumLevels, double *Levels)
{
    const int w = P->Width, h = P->Height;
    // The fixed seed makes the noise repeat from run to run. One generator serves all the images,
    // so each gets a different stretch of the sequence.
    std::mt19937 random(301060);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    for (int img = 0; img < P->NumImages; ++img) {
        double *grid = Levels + static_cast<size_t>(img) * w * h;
        const unsigned char *rgb = P->Images[img];
        // The whole grid is filled before any pixel is rounded, because diffusion adds to pixels
        // not yet visited.
        for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
            const double grey = (0.299 * rgb[3 * i] + 0.587 * rgb[3 * i + 1] + 0.114 * rgb[3 * i + 2]) / 255.0;
            double dark = 1.0 - grey;
            if (P->AddNoise != 0.0)
                dark += P->AddNoise * noise(random);
            // Scaled but not yet rounded: with 4 levels a darkness of 0.5 becomes 1.5.
            grid[i] = std::clamp(dark, 0.0, 1.0) * (NumLevels - 1);
        }
        for (int y = h - 1; y >= 0; --y)
            for (int x = 0; x < w; ++x) {
                double &v = grid[static_cast<size_t>(y) * w + x];
                // Errors received from neighbours can push v outside the range, so the level is
                // clamped again to remain a valid index.
                const double q = std::clamp(std::round(v), 0.0, static_cast<double>(NumLevels - 1));
                if (P->DiffuseDithering) {
                    // Floyd and Steinberg's weights, rows from the top down.
                    const double e = v - q;
                    // Shares that would fall outside the grid are dropped. The targets all come
                    // later in the scan, so finished levels are not disturbed.
                    auto spread = [&](int X, int Y, double Wt) {
                        if (X >= 0 && X < w && Y >= 0)
                            grid[static_cast<size_t>(Y) * w + X] += e * Wt;
                    };
                    spread(x + 1, y, 7.0 / 16);
                    spread(x - 1, y - 1, 3.0 / 16);
                    spread(x, y - 1, 5.0 / 16);
                    spread(x + 1, y - 1, 1.0 / 16);
                }
                v = q;
            }
    }
}

struct Key {
    long long X, Y;
    bool operator<(const Key &O) const { return X != O.X ? X < O.X : Y < O.Y; }
};

// Rounding to a millionth of a cell lets ends computed from different cells compare equal despite
// small floating point differences.
Key KeyOf(P2 P)
{
    return {std::llround(P.X * 1e6), std::llround(P.Y * 1e6)};
}

// Strokes joined where one ends where another starts or ends, each end
// joined at most once.
std::vector<Stroke> Merge(std::vector<Stroke> Strokes)
{
    std::multimap<Key, size_t> ends; // end point -> stroke
    for (size_t i = 0; i < Strokes.size(); ++i) {
        ends.insert({KeyOf(Strokes[i].front()), i});
        ends.insert({KeyOf(Strokes[i].back()), i});
    }
    std::vector<char> used(Strokes.size(), 0);
    std::vector<Stroke> out;
    // Finds an unused stroke, other than Self, with an end at this point, or gives -1. Entries of
    // used strokes stay in the map and are skipped here.
    auto partner = [&](P2 At, size_t Self) -> long long {
        const auto range = ends.equal_range(KeyOf(At));
        for (auto it = range.first; it != range.second; ++it)
            if (it->second != Self && !used[it->second])
                return static_cast<long long>(it->second);
        return -1;
    };
    for (size_t i = 0; i < Strokes.size(); ++i) {
        if (used[i])
            continue;
        used[i] = 1;
        Stroke path = Strokes[i];
        // The first pass grows the path's end; the reversal then lets the second pass grow its
        // start, and the second reversal restores the direction.
        for (int side = 0; side < 2; ++side) {
            for (;;) {
                const long long j = partner(path.back(), i);
                if (j < 0)
                    break;
                used[j] = 1;
                Stroke next = Strokes[j];
                // Keys that differ mean the stroke met the path with its back, so it is turned
                // round first.
                if (KeyOf(next.front()) < KeyOf(path.back()) || KeyOf(path.back()) < KeyOf(next.front()))
                    std::reverse(next.begin(), next.end());
                // The shared point is already in the path. Joining (0,0)-(1,0) with (2,0)-(1,0)
                // gives (0,0), (1,0), (2,0).
                path.insert(path.end(), next.begin() + 1, next.end());
            }
            std::reverse(path.begin(), path.end());
        }
        out.push_back(std::move(path));
    }
    return out;
}

} // namespace vorn_dither_crvs

// On success the caller owns *DB and releases it with UserDitherImagesByCurvesFreeDB; on failure
// *DB is not written.
VornBType UserDitherImagesByCurvesGetDB(const char *FileName, int NumImages, UserDitherByCurvesDBStruct **DB)
try {
    using namespace vorn_dither_crvs;
    if (FileName == nullptr || DB == nullptr || (NumImages != 2 && NumImages != 3)) {
        VornUserFatalError(CAGD_ERR_WRONG_DOMAIN);
        return FALSE;
    }
    const char *names[1] = {FileName};
    VPObjectStruct *file = VPGetDataFiles(names, 1, FALSE, FALSE);
    if (file == nullptr)
        return FALSE;
    auto *db = new (std::nothrow) UserDitherByCurvesDBStruct;
    bool ok = db != nullptr && VP_IS_OLST_OBJ(file);
    if (ok) {
        db->Images = AttrGetObjectIntAttrib(file, "Images");
        db->Levels = AttrGetObjectIntAttrib(file, "Levels");
        // Checked before the table is sized from these values.
        ok = db->Images == NumImages && db->Levels >= 2 && db->Levels <= kMaxLevels;
    }
    if (ok) {
        const int count = NumImages == 2 ? db->Levels * db->Levels : db->Levels * db->Levels * db->Levels;
        db->Glyphs.resize(count);
        for (int i = 0; i < count && ok; ++i)
            ok = ReadGlyph(VPListObjectGet(file, i), db->Glyphs[i]);
        // The list must end exactly after the last combination; a surplus member rejects the file.
        ok = ok && VPListObjectGet(file, count) == nullptr;
    }
    // The glyphs hold copies of the coordinates, so the file's objects can go.
    VPFreeObject(file);
    if (!ok) {
        delete db;
        VornUserFatalError(CAGD_ERR_UNDEF_GEOM);
        return FALSE;
    }
    *DB = db;
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException("UserDitherImagesByCurvesGetDB");
    return FALSE;
}

void UserDitherImagesByCurvesFreeDB(UserDitherByCurvesDBStruct *DB)
try {
    delete DB;
} catch (...) {
    vorn::ReportEscapingException("UserDitherImagesByCurvesFreeDB");
}

VPObjectStruct *UserDitherImagesByCurves(const UserDitherByCurvesDBStruct *DB, UserDitherByCurvesParamStruct *Params)
try {
    using namespace vorn_dither_crvs;
    // The size test must precede Quantise, which writes to the work area. Noise that is not finite
    // could leave a NaN level, which has no valid conversion to an index.
    if (DB == nullptr || Params == nullptr || Params->NumImages != DB->Images || Params->Width < 1 ||
        Params->Height < 1 ||
        USER_DITHER_CRVS_WORK_NEEDED(Params->NumImages, Params->Width, Params->Height) > USER_DITHER_CRVS_WORK_SIZE ||
        !std::isfinite(Params->AddNoise)) {
        VornUserFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    for (int i = 0; i < Params->NumImages; ++i)
        if (Params->Images[i] == nullptr) {
            VornUserFatalError(CAGD_ERR_UNDEF_GEOM);
            return nullptr;
        }
    const int w = Params->Width, h = Params->Height, levels = DB->Levels;
    auto *grid = reinterpret_cast<double *>(Params->WorkArea);
    Quantise(Params, levels, grid);
    std::vector<Stroke> strokes;
    const size_t plane = static_cast<size_t>(w) * h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t at = static_cast<size_t>(y) * w + x;
            int index = 0;
            // The levels are the digits of a number in base levels, the first image's lowest: with
            // 4 levels, 2 in the first and 3 in the second give 3 * 4 + 2 = 14.
            for (int img = Params->NumImages - 1; img >= 0; --img)
                index = index * levels + static_cast<int>(grid[img * plane + at]);
            for (const Stroke &s : DB->Glyphs[index]) {
                for (size_t k = 0; k + 1 < s.size(); ++k) {
                    P2 a{s[k].X + x, s[k].Y + y}, b{s[k + 1].X + x, s[k + 1].Y + y};
                    // The disk is the circle inscribed in the pixel's unit cell.
                    if (Params->RoundedDisk && !ClipToDisk(a, b, {x + 0.5, y + 0.5}, 0.5))
                        continue;
                    // Clipping can break a stroke anywhere and Merge joins pieces by their ends,
                    // so both work on single segments. Otherwise a longer stroke is added whole at
                    // its first segment, and its other segments add nothing.
                    if (Params->RoundedDisk || Params->MergeCurves || s.size() == 2)
                        strokes.push_back({a, b});
                    else if (k == 0) {
                        Stroke whole;
                        for (const P2 &p : s)
                            whole.push_back({p.X + x, p.Y + y});
                        strokes.push_back(std::move(whole));
                    }
                }
            }
        }
    if (Params->MergeCurves)
        strokes = Merge(std::move(strokes));
    // Reached, for instance, when all the pixels pick combinations without strokes; it is reported
    // as an error.
    if (strokes.empty()) {
        VornUserFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    VPPolygonStruct *polys = nullptr;
    // Both lists grow at the head, so walking backwards keeps the strokes and their points in
    // order.
    for (size_t i = strokes.size(); i-- > 0;) {
        VPVertexStruct *first = nullptr;
        for (size_t k = strokes[i].size(); k-- > 0;) {
            first = VPAllocVertex2(first);
            first->Coord[0] = strokes[i][k].X;
            first->Coord[1] = strokes[i][k].Y;
            first->Coord[2] = 0.0;
        }
        polys = VPAllocPolygon(0, first, polys);
    }
    return VPGenPOLYLINEObject(polys);
} catch (...) {
    vorn::ReportEscapingException("UserDitherImagesByCurves");
    return nullptr;
}
