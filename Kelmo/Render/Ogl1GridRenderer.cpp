// The grid of the fixed-function renderer: lines in one display list per
// plane (rebuilt only when the grid's geometry changes) and translucent planes.
#include "GlHeaders.h"

#include <cmath>

#include "Ogl1Renderer.h"

namespace gr
{

namespace
{

constexpr double kLineAllowance = 0.001;
constexpr double kMaxLineCount = 1073741824.0; // 2^30
constexpr float kMajorLineWidth = 3.0f;

void Segment(float X0, float Y0, float X1, float Y1)
{
    glVertex4f(X0, Y0, 0.0f, 1.0f);
    glVertex4f(X1, Y1, 0.0f, 1.0f);
}

bool IsMajor(long Index, int Period)
{
    return Period > 0 && Index % Period == 0;
}

// The segments of one plane in its own frame; Major picks which ones.
void PlaneLines(float Width, float Height, float Spacing, int Period, bool Major)
{
    if (!(Spacing > 0.0f))
        return;
    const double a = Width / 2.0, b = Height / 2.0, c = Spacing;
    const double k = std::floor((a + kLineAllowance) / c);
    const double m = std::floor((b + kLineAllowance) / c);
    if (k >= 0.0 && k < kMaxLineCount)
        for (long e = static_cast<long>(k); e >= -static_cast<long>(k); e--)
            if (IsMajor(e, Period) == Major)
                Segment(static_cast<float>(e * c), static_cast<float>(-b),
                        static_cast<float>(e * c), static_cast<float>(b));
    if (m >= 0.0 && m < kMaxLineCount)
        for (long f = static_cast<long>(m); f >= -static_cast<long>(m); f--)
            if (IsMajor(f, Period) == Major)
                Segment(static_cast<float>(-a), static_cast<float>(f * c), static_cast<float>(a),
                        static_cast<float>(f * c));
}

// Maps a plane's local x and y onto its world axes and moves it to its centre.
void Placement(const GridPlanesRecord &Planes, int Plane, float Out[16])
{
    for (int i = 0; i < 16; i++)
        Out[i] = 0.0f;
    const int x = kPlaneLocalAxes[Plane][0], y = kPlaneLocalAxes[Plane][1];
    const int normal = kPlaneNormalAxis[Plane];
    Out[0 + x] = 1.0f;
    Out[4 + y] = 1.0f;
    Out[8 + normal] = 1.0f;
    for (int i = 0; i < 3; i++)
        Out[12 + i] = Planes.Planes[Plane].Centre[i];
    Out[15] = 1.0f;
}

void DrawPlanes(const GridPlanesRecord &Planes)
{
    for (int plane = 0; plane < 3; plane++) {
        const GridPlane &p = Planes.Planes[plane];
        if (!p.Enabled)
            continue;
        const float a = p.Width / 2.0f, b = p.Height / 2.0f;
        const float *c = p.Centre;
        const float sign = p.Facing ? 1.0f : -1.0f;
        glColor4fv(Planes.PlaneColours[plane]);
        glBegin(GL_QUADS);
        switch (plane) {
        case kPlaneXY:
            glNormal3f(0.0f, 0.0f, sign);
            glVertex3f(c[0] - a, c[1] + b, c[2]);
            glVertex3f(c[0] + a, c[1] + b, c[2]);
            glVertex3f(c[0] + a, c[1] - b, c[2]);
            glVertex3f(c[0] - a, c[1] - b, c[2]);
            break;
        case kPlaneYZ:
            glNormal3f(sign, 0.0f, 0.0f);
            glVertex3f(c[0], c[1] + a, c[2] + b);
            glVertex3f(c[0], c[1] + a, c[2] - b);
            glVertex3f(c[0], c[1] - a, c[2] - b);
            glVertex3f(c[0], c[1] - a, c[2] + b);
            break;
        default:
            glNormal3f(0.0f, sign, 0.0f);
            glVertex3f(c[0] - a, c[1], c[2] - b);
            glVertex3f(c[0] + a, c[1], c[2] - b);
            glVertex3f(c[0] + a, c[1], c[2] + b);
            glVertex3f(c[0] - a, c[1], c[2] + b);
            break;
        }
        glEnd();
    }
}

} // namespace

Ogl1GridRenderer::~Ogl1GridRenderer()
{
    for (unsigned list : Lists)
        if (list != 0)
            glDeleteLists(list, 1);
}

bool Ogl1GridRenderer::Matches(const GridPlanesRecord &Planes) const
{
    if (!Valid || Planes.Spacing != Spacing || Planes.MajorPeriod != MajorPeriod)
        return false;
    for (int plane = 0; plane < 3; plane++)
        if (Planes.Planes[plane].Width != Sizes[plane][0] ||
            Planes.Planes[plane].Height != Sizes[plane][1])
            return false;
    return true;
}

void Ogl1GridRenderer::Rebuild(const GridPlanesRecord &Planes)
{
    for (unsigned &list : Lists) {
        if (list != 0)
            glDeleteLists(list, 1);
        list = 0;
    }
    for (int plane = 0; plane < 3; plane++) {
        const GridPlane &p = Planes.Planes[plane];
        Lists[plane] = glGenLists(1);
        if (Lists[plane] == 0)
            continue;
        glNewList(Lists[plane], GL_COMPILE);
        glBegin(GL_LINES);
        PlaneLines(p.Width, p.Height, Planes.Spacing, Planes.MajorPeriod, false);
        glEnd();
        glLineWidth(kMajorLineWidth);
        glBegin(GL_LINES);
        PlaneLines(p.Width, p.Height, Planes.Spacing, Planes.MajorPeriod, true);
        glEnd();
        glLineWidth(1.0f);
        glEndList();
        Sizes[plane][0] = p.Width;
        Sizes[plane][1] = p.Height;
    }
    Spacing = Planes.Spacing;
    MajorPeriod = Planes.MajorPeriod;
    Valid = true;
}

void Ogl1GridRenderer::DrawGrid(const GridPlanesRecord &Planes)
{
    if (!Matches(Planes))
        Rebuild(Planes);
    for (int plane = 0; plane < 3; plane++) {
        if (!Planes.Planes[plane].Enabled || Lists[plane] == 0)
            continue;
        float placement[16];
        Placement(Planes, plane, placement);
        glPushMatrix();
        glMultMatrixf(placement);
        glColor3f(Planes.LineColour[0], Planes.LineColour[1], Planes.LineColour[2]);
        glCallList(Lists[plane]);
        glPopMatrix();
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    DrawPlanes(Planes);
    glDisable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Ogl1GridRenderer::MarkStencil(const GridPlanesRecord &Planes)
{
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glStencilFunc(GL_ALWAYS, 1, 255);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    DrawPlanes(Planes);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilFunc(GL_EQUAL, 1, 255);
}

} // namespace gr
