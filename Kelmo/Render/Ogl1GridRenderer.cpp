// The grid of the fixed-function renderer: lines in one display list per
// plane (rebuilt only when the grid's geometry changes) and translucent planes.
#include "GlHeaders.h"

#include <vector>

#include "GridLines.h"
#include "GridStencil.h"
#include "MatrixUtil.h"
#include "Ogl1Renderer.h"

namespace gr
{

namespace
{

constexpr float kMajorLineWidth = 3.0f;

// Four floats make one segment, x and y of both ends, in the plane z = 0. A tail of fewer than
// four is dropped: with 10 floats, i takes 0 and 4 and the last two are ignored. Call it between
// glBegin(GL_LINES) and glEnd.
void Segments(const std::vector<float> &Lines)
{
    for (size_t i = 0; i + 3 < Lines.size(); i += 4) {
        glVertex4f(Lines[i], Lines[i + 1], 0.0f, 1.0f);
        glVertex4f(Lines[i + 2], Lines[i + 3], 0.0f, 1.0f);
    }
}

void DrawPlanes(const GridPlanesRecord &Planes)
{
    for (int plane = 0; plane < 3; plane++) {
        const GridPlane &p = Planes.Planes[plane];
        if (!p.Enabled)
            continue;
        // Half extents around the centre: Width 10 and Height 6 give a = 5 and b = 3, so an XY
        // plane centred on the origin runs from -5 to 5 in x and -3 to 3 in y. In the YZ plane
        // Width runs along y and Height along z; in the remaining one, along x and z.
        const float a = p.Width / 2.0f, b = p.Height / 2.0f;
        const float *c = p.Centre;
        // Facing turns the normal round for lighting; the corner order stays the same.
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

// Exact float comparison is enough, as the stored values are plain copies of an earlier record.
// Centre, colours and Enabled are left out because they are applied outside the lists, so changing
// them costs no rebuild.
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
    // Disabled planes get a list too, so that enabling one later needs no rebuild.
    for (int plane = 0; plane < 3; plane++) {
        const GridPlane &p = Planes.Planes[plane];
        Lists[plane] = glGenLists(1);
        // The entry stays 0, and DrawGrid skips a plane without a list.
        if (Lists[plane] == 0)
            continue;
        GridLineSet lines;
        ComputeGridLines(p.Width, p.Height, Planes.Spacing, Planes.MajorPeriod, lines);
        glNewList(Lists[plane], GL_COMPILE);
        glBegin(GL_LINES);
        Segments(lines.Minor);
        glEnd();
        // The line width cannot change between glBegin and glEnd, hence two blocks. The list sets
        // no width for the minor lines, which take the one current when it is called, and it puts
        // 1.0 back at its end for the next list.
        glLineWidth(kMajorLineWidth);
        glBegin(GL_LINES);
        Segments(lines.Major);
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
        float placement[16], columns[16];
        GridPlanePlacement(Planes, plane, placement);
        // glMultMatrixf reads columns, so the placement is transposed first.
        Transpose(placement, columns);
        glPushMatrix();
        glMultMatrixf(columns);
        glColor3f(Planes.LineColour[0], Planes.LineColour[1], Planes.LineColour[2]);
        glCallList(Lists[plane]);
        glPopMatrix();
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    // The translucent planes are tested against the depth buffer but do not write to it, so they
    // cannot hide what is drawn after them. Culling is off to show them from both sides.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    DrawPlanes(Planes);
    glDisable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    // glClear obeys the depth mask, so leaving it off would keep the next Clear from resetting the
    // depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Ogl1GridRenderer::MarkStencil(const GridPlanesRecord &Planes)
{
    // Uses the same quads as DrawGrid, so the marked area matches the visible planes and disabled
    // ones are left out.
    MarkGridPlanesInStencil([&] { DrawPlanes(Planes); });
}

} // namespace gr
