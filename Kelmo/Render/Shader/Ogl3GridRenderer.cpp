// The shader grid: lines in one static vertex buffer per plane (rebuilt only
// when the grid's geometry changes) and translucent lit planes.
#include "GlHeaders.h"

#include <cstring>

#include "GridLines.h"
#include "GridStencil.h"
#include "MatrixUtil.h"
#include "Ogl3Auxiliaries.h"
#include "ShadingPrograms.h"

namespace gr
{

namespace
{

constexpr float kMajorLineWidth = 3.0f;
// The line and plane programs' binding points.
constexpr unsigned kGridTransform = 0, kGridCamera = 1, kGridColouring = 2, kGridFog = 3;
// Point 4 is the eye for the lines but the lighting for the planes, so each of the two draws binds
// its own full set of blocks.
constexpr unsigned kLinesEye = 4;
constexpr unsigned kPlanesLighting = 4, kPlanesEye = 5;

struct ColourBlock {
    float Color[4];
};
// The record is uploaded byte for byte, so padding slipped in here would shift what the shader
// reads.
static_assert(sizeof(ColourBlock) == 16);

struct WorldBlock {
    float World[16];
};
static_assert(sizeof(WorldBlock) == 64);

// The unit square as a triangle strip: (-1, 1), (1, 1), (-1, -1), (1, -1).
constexpr float kSquare[16] = {-1, 1, 0, 1, 1, 1, 0, 1, -1, -1, 0, 1, 1, -1, 0, 1};

void WriteColour(const Ogl3Buffer &Buffer, const float Colour[4])
{
    ColourBlock block;
    std::memcpy(block.Color, Colour, sizeof(block.Color));
    Buffer.Write(block);
}

} // namespace

// Uniforms is kept by reference and has to outlive the renderer. The line vertex arrays have no
// buffer until the first Rebuild gives them one.
Ogl3GridRenderer::Ogl3GridRenderer(Ogl3SharedUniforms &Uniforms)
    : Shared(Uniforms),
      LineProgram(AuxiliaryVertexSource(AuxiliaryProgram::GridLines),
                  AuxiliaryFragmentSource(AuxiliaryProgram::GridLines), {{"in_position", 0}}),
      LineTransform(GL_UNIFORM_BUFFER, sizeof(WorldBlock), GL_DYNAMIC_DRAW),
      LineColouring(GL_UNIFORM_BUFFER, sizeof(ColourBlock), GL_DYNAMIC_DRAW),
      PlaneProgram(AuxiliaryVertexSource(AuxiliaryProgram::GridPlanes),
                   AuxiliaryFragmentSource(AuxiliaryProgram::GridPlanes), {{"in_position", 0}}),
      PlaneTransform(GL_UNIFORM_BUFFER, sizeof(TransformBlock), GL_DYNAMIC_DRAW),
      PlaneColouring(GL_UNIFORM_BUFFER, sizeof(ColourBlock), GL_DYNAMIC_DRAW),
      Square(GL_ARRAY_BUFFER, sizeof(kSquare), GL_STATIC_DRAW, kSquare)
{
    LineProgram.BindBlock("Transform", kGridTransform);
    LineProgram.BindBlock("VertexCamera", kGridCamera);
    LineProgram.BindBlock("Coloring", kGridColouring);
    LineProgram.BindBlock("Fog", kGridFog);
    LineProgram.BindBlock("FragmentCamera", kLinesEye);
    PlaneProgram.BindBlock("Transform", kGridTransform);
    PlaneProgram.BindBlock("VertexCamera", kGridCamera);
    PlaneProgram.BindBlock("Coloring", kGridColouring);
    PlaneProgram.BindBlock("Fog", kGridFog);
    PlaneProgram.BindBlock("Lighting", kPlanesLighting);
    PlaneProgram.BindBlock("FragmentCamera", kPlanesEye);
    for (unsigned &array : LineArrays)
        array = NewBoundVertexArray();
    SquareArray = NewBoundVertexArray();
    // The square's vertex array is still bound, so the attribute set next is recorded there
    // together with this buffer.
    Square.Bind();
    Vec4Attributes(1);
    glBindVertexArray(0);
}

Ogl3GridRenderer::~Ogl3GridRenderer()
{
    for (unsigned array : LineArrays)
        DeleteVertexArray(array);
    DeleteVertexArray(SquareArray);
}

bool Ogl3GridRenderer::Matches(const GridPlanesRecord &Planes) const
{
    // Only what shapes the line vertices is compared. Colours, placement and the Enabled flags are
    // read afresh at each draw, so a change in them needs no rebuild.
    if (!Built || Planes.Spacing != BuiltSpacing || Planes.MajorPeriod != BuiltPeriod)
        return false;
    for (int plane = 0; plane < 3; plane++)
        if (Planes.Planes[plane].Width != BuiltSizes[plane][0] ||
            Planes.Planes[plane].Height != BuiltSizes[plane][1])
            return false;
    return true;
}

// Builds the disabled planes too: Matches ignores Enabled, so a plane can be switched on later
// without coming through here.
void Ogl3GridRenderer::Rebuild(const GridPlanesRecord &Planes)
{
    GridLineSet lines;
    std::vector<float> vertices;
    for (int plane = 0; plane < 3; plane++) {
        const GridPlane &p = Planes.Planes[plane];
        ComputeGridLines(p.Width, p.Height, Planes.Spacing, Planes.MajorPeriod, lines);
        // (x, y, 0, 1) per end: the minor lines first, then the major ones.
        vertices.clear();
        for (const std::vector<float> *set : {&lines.Minor, &lines.Major})
            for (size_t i = 0; i + 1 < set->size(); i += 2)
                vertices.insert(vertices.end(), {(*set)[i], (*set)[i + 1], 0.0f, 1.0f});
        // The counts are vertices at two floats each: 8 floats make 4 vertices, which is 2 lines.
        MinorCount[plane] = static_cast<int>(lines.Minor.size() / 2);
        MajorCount[plane] = static_cast<int>(lines.Major.size() / 2);
        // Freed before the new buffer is made, so that the two do not take up GPU memory together.
        LineBuffers[plane].reset();
        LineBuffers[plane] = std::make_unique<Ogl3Buffer>(
            GL_ARRAY_BUFFER, static_cast<int64_t>(vertices.size() * sizeof(float)), GL_STATIC_DRAW,
            vertices.empty() ? nullptr : vertices.data());
        // An attribute pointer remembers the buffer bound when it was set, so the plane's vertex
        // array has to be pointed at the new buffer.
        glBindVertexArray(LineArrays[plane]);
        LineBuffers[plane]->Bind();
        Vec4Attributes(1);
        BuiltSizes[plane][0] = p.Width;
        BuiltSizes[plane][1] = p.Height;
    }
    glBindVertexArray(0);
    BuiltSpacing = Planes.Spacing;
    BuiltPeriod = Planes.MajorPeriod;
    Built = true;
    RebuildCount++;
}

void Ogl3GridRenderer::DrawGrid(const GridPlanesRecord &Planes)
{
    if (!Matches(Planes))
        Rebuild(Planes);
    // Bound again for each draw, since DrawPlanes puts other buffers at the same points.
    LineProgram.Use();
    LineTransform.BindBase(kGridTransform);
    Shared.Camera.BindBase(kGridCamera);
    LineColouring.BindBase(kGridColouring);
    Shared.Fog.BindBase(kGridFog);
    Shared.Eye.BindBase(kLinesEye);
    GLfloat currentWidth = 1.0f;
    // The minor lines keep the width found on entry. It is set again for each plane because the
    // major lines of the plane before have changed it.
    glGetFloatv(GL_LINE_WIDTH, &currentWidth);
    for (int plane = 0; plane < 3; plane++) {
        if (!Planes.Planes[plane].Enabled)
            continue;
        WorldBlock world;
        GridPlanePlacement(Planes, plane, world.World);
        // One buffer serves all three planes: GL runs commands in order, so a draw already issued
        // keeps the values written before it.
        LineTransform.Write(world);
        WriteColour(LineColouring, Planes.LineColour);
        glBindVertexArray(LineArrays[plane]);
        glLineWidth(currentWidth);
        glDrawArrays(GL_LINES, 0, MinorCount[plane]);
        glLineWidth(kMajorLineWidth);
        // The major vertices follow the minor ones in the buffer: after 40 minor vertices the
        // major lines start at vertex 40.
        glDrawArrays(GL_LINES, MinorCount[plane], MajorCount[plane]);
    }
    glLineWidth(1.0f);

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    // Without depth writes a translucent plane cannot hide another one drawn after it; without
    // culling a plane shows from both sides.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    DrawPlanes(Planes);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Leaves blending, depth and culling to the caller, so that DrawGrid can use it for the visible
// planes and MarkStencil for the mask.
void Ogl3GridRenderer::DrawPlanes(const GridPlanesRecord &Planes)
{
    PlaneProgram.Use();
    PlaneTransform.BindBase(kGridTransform);
    Shared.Camera.BindBase(kGridCamera);
    PlaneColouring.BindBase(kGridColouring);
    Shared.Fog.BindBase(kGridFog);
    Shared.Lights.BindBase(kPlanesLighting);
    Shared.Eye.BindBase(kPlanesEye);
    glBindVertexArray(SquareArray);
    for (int plane = 0; plane < 3; plane++) {
        const GridPlane &p = Planes.Planes[plane];
        if (!p.Enabled)
            continue;
        float placement[16];
        GridPlanePlacement(Planes, plane, placement);
        float scale[16];
        SetIdentity(scale);
        // The square runs from -1 to 1, so the scale is half the size: a width of 10 gives 5, and
        // x from -5 to 5.
        scale[0] = p.Width / 2.0f;
        scale[5] = p.Height / 2.0f;
        // Zeroed because only one entry of the normal matrix is set below: element 2, 6 or 10 for
        // normal axis 0, 1 or 2.
        TransformBlock block{};
        Multiply(placement, scale, block.World);
        // The shader's normal is the third row of this matrix as GLSL reads
        // it: the plane's normal axis, towards the viewer.
        block.WorldInverseTranspose[kPlaneNormalAxis[plane] * 4 + 2] = p.Facing ? 1.0f : -1.0f;
        PlaneTransform.Write(block);
        WriteColour(PlaneColouring, Planes.PlaneColours[plane]);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
}

void Ogl3GridRenderer::MarkStencil(const GridPlanesRecord &Planes)
{
    // The planes are drawn from the square and not from the line buffers, so this needs no earlier
    // DrawGrid or Rebuild.
    MarkGridPlanesInStencil([&] { DrawPlanes(Planes); });
}

} // namespace gr
