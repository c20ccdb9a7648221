// Placing a picture: its size, the dragged rectangle fitted to it and
// turned into a polygon facing the view, and texture coordinates from the
// view.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "KelmoDllImportImage.h"
#include "attr.h"
#include "img_movie.h"
#include "img_rgb.h"
#include "prim.h"

namespace
{

void Unit(VornHmgnMatType M)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            M[i][j] = i == j ? 1.0 : 0.0;
}

// The host's 16 doubles (row vectors) as a kernel matrix; unit without them.
void Fetch(bool Got, const double *Array, VornHmgnMatType M)
{
    // Array holds nothing usable when the host call failed, so it is not read on this path.
    if (!Got) {
        Unit(M);
        return;
    }
    // Entry i goes to row i / 4 and column i % 4: entry 7 becomes M[1][3], entry 12 becomes
    // M[3][0].
    for (int i = 0; i < 16; i++)
        M[i / 4][i % 4] = Array[i];
}

std::string Lower(std::string Text)
{
    // The cast matters: tolower on a negative char is undefined, and bytes above 127 are negative
    // where char is signed.
    for (char &c : Text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return Text;
}

} // namespace

// The two matrices fall back separately, so View can be the host's while Proj is unit. One buffer
// serves both, since each Fetch copies it out before the next call fills it.
void ImportImageViewMatrices(VrnMdlrFuncInfoStruct *FI, VornHmgnMatType View, VornHmgnMatType Proj)
{
    double array[16];
    Fetch(KelmoMdlrDllGetViewMat(FI, array), array, View);
    Fetch(KelmoMdlrDllGetProjMat(FI, array), array, Proj);
}

bool ImportImageIsMovie(const char *FileName)
{
    if (FileName == nullptr)
        return false;
    // Only the last dot counts, and a slash after it means the dot belongs to a folder:
    // "dir.avi/picture" has no extension.
    const char *dot = std::strrchr(FileName, '.');
    if (dot == nullptr || std::strchr(dot, '/') != nullptr)
        return false;
    // Whole extensions only: "*.<ext>|" of the list. A part of one (".a",
    // ".mp") is a picture, as is a name without an extension.
    const std::string wanted = "*" + Lower(dot) + "|";
    // A name ending in a bare dot gives "*.|", three characters, which the size test turns away.
    // "clip.AVI" gives "*.avi|", sought in the lowered list.
    return wanted.size() > 3 && Lower(kImportMovieList).find(wanted) != std::string::npos;
}

// Returns false, with a message to the user, when the file does not read; for a picture, Width and
// Height are then left as they were.
bool ImportImageGetSize(VrnMdlrFuncInfoStruct *FI, const char *FileName, int *Width, int *Height)
{
    bool read = false;
    if (ImportImageIsMovie(FileName)) {
        read = VrnMovieGetMovieProps(FileName, Width, Height, nullptr) != FALSE;
    } else {
        int maxX = 0, maxY = 0, alpha = 0;
        // The reader reports the largest indices, not counts, so a 64 pixel wide picture gives
        // maxX 63. The pixels are loaded only to learn the size and are freed at once.
        if (unsigned char *pixels = VrnImgReadImage2(FileName, &maxX, &maxY, &alpha)) {
            VornFree(pixels);
            *Width = maxX + 1;
            *Height = maxY + 1;
            read = true;
        }
    }
    if (!read)
        KelmoMdlrDllPrintf(FI, 0, "Failed to read image/movie \"%s\".\n", FileName);
    return read;
}

// Shrinks one side of the rectangle about its middle and never enlarges the other. R is the x
// scale of the projection over its y scale. On the narrowed axis P1 ends up with the smaller
// coordinate, whichever way the drag went.
void ImportImageFitAspect(double P1[3], double P2[3], double R, int Width, int Height)
{
    const double dx = std::fabs(P2[0] - P1[0]), dy = std::fabs(P2[1] - P1[1]);
    // These sizes would divide by zero or give no meaningful ratio; the rectangle then stays as
    // dragged. Written as !(R > 0.0), the test also catches NaN.
    if (dx == 0.0 || dy == 0.0 || Width <= 0 || Height <= 0 || !(R > 0.0) || !std::isfinite(R))
        return;
    const double aspect = static_cast<double>(Height) / Width;
    // R * dy / dx is the height over width as seen in the world. A 1.6 x 0.8 rectangle with R 1
    // gives 0.5, below a square picture's 1, so x is cut to a half width of 0.4.
    if (R * dy / dx < aspect) {
        // Too wide: the x extent narrowed about its middle.
        const double middle = (P1[0] + P2[0]) * 0.5, half = dy * 0.5 * R / aspect;
        P1[0] = middle - half;
        P2[0] = middle + half;
    } else {
        // Too tall: for a 1 x 3 rectangle with R 1 and a 20 x 10 picture, half is 0.25 and y runs
        // from 1.25 to 1.75.
        const double middle = (P1[1] + P2[1]) * 0.5, half = dx * 0.5 * aspect / R;
        P1[1] = middle - half;
        P2[1] = middle + half;
    }
}

// The fit writes into P1 and P2, so the caller's corners change too. Null comes back when the view
// cannot be inverted or no polygon is made.
VPObjectStruct *ImportImageRectPolygon(VrnMdlrFuncInfoStruct *FI, VrnMdlrImportImageLclClass *Data,
                                       double P1[3], double P2[3], const char *FileName, bool NoFit)
{
    VornHmgnMatType view, proj, m, inverse;
    ImportImageViewMatrices(FI, view, proj);
    MatMultTwo4by4(m, view, proj);
    if (!MatInverseMatrix(m, inverse))
        return nullptr;
    int width = 0, height = 0;
    // The file is read last, after the cheap tests, because a failed read prints a message. The
    // test of proj[1][1] guards the division below.
    if (!NoFit && Data->PreserveAspectRatio && FileName != nullptr && *FileName != '\0' &&
        proj[1][1] != 0.0 && ImportImageGetSize(FI, FileName, &width, &height))
        ImportImageFitAspect(P1, P2, proj[0][0] / proj[1][1], width, height);

    double d[3] = {0, 0, 1};
    if (KelmoMdlrDllGetViewDir(FI, d)) {
        // The projection onto the plane needs a unit d. A zero direction stays zero, and the
        // corners are then not moved along it.
        const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        for (double &c : d)
            c = length > 0.0 ? c / length : 0.0;
    }
    // Sorted, so that the corners come in the same order for a drag in any direction.
    const double x0 = std::min(P1[0], P2[0]), x1 = std::max(P1[0], P2[0]);
    const double y0 = std::min(P1[1], P2[1]), y1 = std::max(P1[1], P2[1]);
    // Round the outline, neighbour after neighbour; swapping two would make the polygon cross
    // itself.
    const double screen[4][3] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    VornVecType corners[4];
    for (int k = 0; k < 4; k++) {
        // Homogeneous: a perspective projection's w is divided out.
        const double in[4] = {screen[k][0], screen[k][1], screen[k][2], 1.0};
        double out[4];
        MatMultWVecby4by4(out, in, inverse);
        const double w = out[3] != 0.0 ? out[3] : 1.0;
        const double world[3] = {out[0] / w, out[1] / w, out[2] / w};
        // Onto the plane through the origin that faces the view.
        const double along = world[0] * d[0] + world[1] * d[1] + world[2] * d[2];
        for (int c = 0; c < 3; c++)
            corners[k][c] = world[c] - along * d[c];
    }
    VPPolygonStruct *polygon =
        PrimGenPolygon4Vrtx(corners[0], corners[1], corners[2], corners[3], nullptr, nullptr, nullptr);
    if (polygon == nullptr)
        return nullptr;
    // Facing the viewer (d points to the eye): the picture is drawn on the
    // front face, the side the view sees.
    if ((polygon->Tags & VP_POLY_PLANE_TAG) &&
        polygon->Plane[0] * d[0] + polygon->Plane[1] * d[1] + polygon->Plane[2] * d[2] < 0.0)
        VPReverseVrtxList(polygon);
    return VPGenPOLYObject(polygon);
}

void ImportImageSetUVs(VrnMdlrFuncInfoStruct *FI, VrnMdlrImportImageLclClass *Data, VPPolygonStruct *Pls)
{
    if (Pls == nullptr)
        return;
    VornHmgnMatType view, proj;
    ImportImageViewMatrices(FI, view, proj);
    // Visits each vertex with its place in view coordinates. Both closed rings and chains ending
    // in null are walked: v advances before it is compared with the head, so the head is visited
    // once.
    auto forEach = [&](auto &&Visit) {
        for (VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
            VPVertexStruct *v = pl->PVertex;
            while (v != nullptr) {
                double mapped[3];
                MatMultPtby4by4(mapped, v->Coord, view);
                Visit(v, mapped);
                v = v->Pnext;
                if (v == pl->PVertex)
                    break;
            }
        }
    };
    GMBBBboxStruct box = {};
    box.Dim = 3;
    bool first = true;
    forEach([&](VPVertexStruct *, const double *P) {
        // The first vertex seeds the box; starting from the zeroed one would wrongly take in the
        // origin.
        for (int c = 0; c < 3; c++) {
            box.Min[c] = first ? P[c] : std::min(box.Min[c], P[c]);
            box.Max[c] = first ? P[c] : std::max(box.Max[c], P[c]);
        }
        first = false;
    });
    // Stored in view coordinates, before scale and translation are applied.
    Data->TexBBox = box;
    const double w = box.Max[0] - box.Min[0], h = box.Max[1] - box.Min[1];
    forEach([&](VPVertexStruct *V, const double *P) {
        // A polygon list without extent along an axis gets 0 there instead of a division by zero.
        const double u = w > 0.0 ? (P[0] - box.Min[0]) / w : 0.0;
        const double v = h > 0.0 ? (P[1] - box.Min[1]) / h : 0.0;
        // With x from -0.8 to 0.8, a vertex at 0.4 has u 0.75; scale 2 and translation 0.5 make it
        // 2.0. A negative scale mirrors the picture. The third components are not applied here.
        AttrIDSetUVAttrib(&V->Attr, kImportAttrVertexUV, u * Data->Scale[0] + Data->Translate[0],
                          v * Data->Scale[1] + Data->Translate[1]);
    });
}
