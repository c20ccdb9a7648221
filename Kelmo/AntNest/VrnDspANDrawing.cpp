/*
 * Draws kernel geometry, circles, pictures and text for the component painter with fixed-function
 * OpenGL. The painter's methods hand most work to the free functions, and text falls back from
 * characters to its outline geometry. Curves and pictures are converted when first drawn and then
 * reused: polylines stay on the curve object, texture names in one shared list. The calls need a
 * current GL context with the modelview matrix selected, because positions are set by changing
 * that matrix. Colour and line width stay set after a call.
 */
#include "GlHeaders.h"

#include "VrnDspANDrawing.h"

#include <cmath>
#include <utility>
#include <vector>

#include <wx/image.h>

#include "GlHeaders.h"
#include "VrnDspANTextDrawing.h"
#include "attr.h"
#include "geom.h"
#include "vp.h"

namespace
{

constexpr int kCircleSegments = 60;
constexpr double kDrawTolerance = 0.01;

std::vector<std::pair<int, GLuint>> &TextureCache()
{
    static std::vector<std::pair<int, GLuint>> cache;
    return cache;
}

void Colour(const VrnDspANColour &C)
{
    glColor3d(C.Red, C.Green, C.Blue);
}

// A vertex list may end in null or lead back to its first vertex; both end the loop. A closed list
// is drawn without its last edge, as a line strip does not close itself.
void DrawPolylines(const VPPolygonStruct *Lines)
{
    for (const VPPolygonStruct *line = Lines; line != nullptr; line = line->Pnext) {
        glBegin(GL_LINE_STRIP);
        const VPVertexStruct *first = line->PVertex;
        for (const VPVertexStruct *v = first; v != nullptr; v = v->Pnext) {
            glVertex3d(v->Coord[0], v->Coord[1], v->Coord[2]);
            if (v->Pnext == first)
                break;
        }
        glEnd();
    }
}

} // namespace

void VrnDspANDrawGeometry(VPObjectStruct *Object, double Tolerance)
{
    if (Object == nullptr)
        return;
    switch (Object->ObjType) {
    case VP_OBJ_POLY:
        for (const VPPolygonStruct *polygon = Object->U.Pl; polygon != nullptr;
             polygon = polygon->Pnext) {
            // GL_POLYGON fills correctly only when the outline is convex.
            glBegin(GL_POLYGON);
            const VPVertexStruct *first = polygon->PVertex;
            for (const VPVertexStruct *v = first; v != nullptr; v = v->Pnext) {
                glVertex3d(v->Coord[0], v->Coord[1], v->Coord[2]);
                if (v->Pnext == first)
                    break;
            }
            glEnd();
        }
        break;
    case VP_OBJ_CURVE: {
        // Tolerance counts only while the object has no polylines; later calls draw the kept ones
        // whatever they pass. Code that changes a curve must drop this attribute, or the old shape
        // stays on screen.
        VPObjectStruct *cache = AttrIDGetObjectObjAttrib(Object, VRN_DSP_ATTR_POLYLINE_CACHE);
        if (cache == nullptr) {
            VPPolygonStruct *lines = nullptr;
            for (const CagdCrvStruct *curve = Object->U.Crvs; curve != nullptr;
                 curve = curve->Pnext)
                lines = VPAppendPolyLists(lines, VPCurve2Polylines(curve, Tolerance, true));
            cache = VPGenPOLYLINEObject(lines);
            AttrIDSetObjectObjAttrib(Object, VRN_DSP_ATTR_POLYLINE_CACHE, cache, false);
        }
        DrawPolylines(cache->U.Pl);
        break;
    }
    case VP_OBJ_LIST_OBJ:
        // No count is asked for: the first null item ends the list.
        for (int i = 0;; i++) {
            VPObjectStruct *item = VPListObjectGet(Object, i);
            if (item == nullptr)
                break;
            VrnDspANDrawGeometry(item, Tolerance);
        }
        break;
    default:
        break;
    }
}

void VrnDspANDrawGeometryAt(VPObjectStruct *Object, double X, double Y,
                            const VrnDspANColour &C, double LineWidth)
{
    // The translation has to be undone, since the canvas keeps its view in this same matrix and
    // would drift with every drawing.
    glPushMatrix();
    glTranslated(X, Y, 0.0);
    Colour(C);
    glLineWidth(static_cast<GLfloat>(LineWidth));
    VrnDspANDrawGeometry(Object, kDrawTolerance);
    glPopMatrix();
}

void VrnDspANDrawCircle(double X, double Y, double Radius, const VrnDspANColour &C, bool Filled)
{
    glLineWidth(2.0f);
    Colour(C);
    glBegin(Filled ? GL_POLYGON : GL_LINE_LOOP);
    for (int i = 0; i < kCircleSegments; i++) {
        // Steps of 6 degrees: i = 15 gives 90 degrees, the point (X, Y + Radius). The last step is
        // 354 degrees, and the loop or polygon closes itself.
        const double angle = i * 2.0 * M_PI / kCircleSegments;
        glVertex2d(X + Radius * std::cos(angle), Y + Radius * std::sin(angle));
    }
    glEnd();
}

void VrnDspANDrawImageQuad(const char *const *Xpm, int Key, const VrnDspANColour &Background,
                           double X0, double Y0, double X1, double Y1)
{
    if (Xpm == nullptr)
        return;
    glEnable(GL_TEXTURE_2D);
    // 0 means "not found" here, as GL never hands out 0 as a texture name.
    GLuint texture = 0;
    for (const auto &[key, name] : TextureCache())
        if (key == Key)
            texture = name;
    if (texture == 0) {
        wxImage image(Xpm);
        if (!image.IsOk()) {
            // Nothing is cached for a picture that fails, so the next call tries again. Texturing
            // goes off so that later shapes keep plain colours.
            glDisable(GL_TEXTURE_2D);
            return;
        }
        glGenTextures(1, &texture);
        TextureCache().emplace_back(Key, texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The background shows through the picture's transparent pixels.
        if (image.HasMask())
            image.Replace(image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue(),
                          static_cast<unsigned char>(Background.Red * 255),
                          static_cast<unsigned char>(Background.Green * 255),
                          static_cast<unsigned char>(Background.Blue * 255));
        // Image rows are packed without padding. With GL's default alignment of 4, a row of 33
        // pixels (99 bytes) would be read as 100 and the picture would slant.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image.GetWidth(), image.GetHeight(), 0, GL_RGB,
                     GL_UNSIGNED_BYTE, image.GetData());
    } else {
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    // GL's default minifying filter needs mipmaps, and none are uploaded, so a plain filter must
    // be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // GL by default multiplies the texture by the current colour; white leaves the picture's
    // colours as they are.
    glColor3ub(255, 255, 255);
    glBegin(GL_POLYGON);
    // The image's top row was uploaded first and lies at t = 0, which goes to Y1. With y going up,
    // the picture stands upright when Y1 is above Y0.
    glTexCoord2d(0, 1);
    glVertex2d(X0, Y0);
    glTexCoord2d(1, 1);
    glVertex2d(X1, Y0);
    glTexCoord2d(1, 0);
    glVertex2d(X1, Y1);
    glTexCoord2d(0, 0);
    glVertex2d(X0, Y1);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

void VrnDspANGLPainter::Circle(double X, double Y, double Radius, const VrnDspANColour &C,
                               bool Filled)
{
    VrnDspANDrawCircle(X, Y, Radius, C, Filled);
}

void VrnDspANGLPainter::Polygon(const std::vector<VrnDspANPoint2> &Points,
                                const VrnDspANColour &C, Shape Kind, double LineWidth)
{
    glLineWidth(static_cast<GLfloat>(LineWidth));
    Colour(C);
    glBegin(Kind == Shape::Filled ? GL_POLYGON : Kind == Shape::Loop ? GL_LINE_LOOP : GL_LINE_STRIP);
    for (const VrnDspANPoint2 &point : Points)
        glVertex2d(point[0], point[1]);
    glEnd();
}

void VrnDspANGLPainter::GeometryAt(VPObjectStruct *Geometry, double X, double Y,
                                   const VrnDspANColour &C, double LineWidth)
{
    VrnDspANDrawGeometryAt(Geometry, X, Y, C, LineWidth);
}

void VrnDspANGLPainter::Text(VPObjectStruct *Outline, const std::string &Characters, double X,
                             double Y, double Size, const VrnDspANColour &C, double LineWidth,
                             bool Centre, double MaxWidth)
{
    if (Outline == nullptr)
        return;
    // The anchor comes from the outline's own box, so characters land where the outline would be.
    // With a box from 2 to 10 and X = 100, centred text is anchored at 106, other text at 102. The
    // outline itself is drawn when VrnDspANDrawText returns false.
    GMBBBboxStruct box{};
    GMBBComputeBboxObject(Outline, &box, false);
    const double anchor = Centre ? X + (box.Min[0] + box.Max[0]) / 2.0 : X + box.Min[0];
    if (!VrnDspANDrawText(Characters, anchor, Y, Size, C, Centre, MaxWidth))
        VrnDspANDrawGeometryAt(Outline, X, Y, C, LineWidth);
}

void VrnDspANGLPainter::Image(const char *const *Xpm, int Key, const VrnDspANColour &Background,
                              double X0, double Y0, double X1, double Y1)
{
    VrnDspANDrawImageQuad(Xpm, Key, Background, X0, Y0, X1, Y1);
}
