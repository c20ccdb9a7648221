// A big mesh drawn from a vertex buffer: the same pixels as the client-array
// and display-list paths, uploaded once, and uploaded again when the mesh
// changes.
#include "RenderGuiSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Ogl1Renderer.h"

namespace
{

class BigMeshGui : public ViewGuiTest
{
  protected:
    void SetUp() override
    {
        ViewGuiTest::SetUp();
        if (IsSkipped())
            return;
        SavedThreshold = gr::BufferedMeshThreshold();
    }
    void TearDown() override
    {
        gr::SetBufferedMeshThreshold(SavedThreshold);
        ViewGuiTest::TearDown();
    }

    static size_t Differing(const std::vector<unsigned char> &A, const std::vector<unsigned char> &B)
    {
        EXPECT_EQ(A.size(), B.size());
        size_t differing = 0;
        for (size_t i = 0; i + 3 <= std::min(A.size(), B.size()); i += 3)
            differing += std::memcmp(&A[i], &B[i], 3) != 0 ? 1 : 0;
        return differing;
    }
    static gr::Ogl1RenderingCache *CacheOf(VrnDspDbObjectClass *Object)
    {
        return dynamic_cast<gr::Ogl1RenderingCache *>(Object->RenderCache.get());
    }

    size_t SavedThreshold = 0;
};

TEST_F(BigMeshGui, AMeshFromAVertexBufferDrawsAsBeforeAndShowsAnEdit)
{
    // Faces and edges (both drawn from the shared vertices, by indices), and
    // a box beside them that stays on the old path.
    VrnDspDbObjectClass *sphere = AddSphere(-0.3, 0.0, 0.0, 0.6, 230, 120, 40);
    sphere->OglProps.Edit().DrwWrfrm.Value = 1;
    sphere->OglProps.Edit().WireClr.Red = 20, sphere->OglProps.Edit().WireClr.Green = 20;
    sphere->OglProps.Edit().WireClr.Blue = 240;
    AddBox(0.6, -0.2, -0.2, 0.4, 40, 200, 40);
    View->SetActive(false); // the pointer of the display may rest over the view

    // Before: client arrays on the first frame, display lists after a run of
    // unchanged frames; both give the same picture.
    gr::SetBufferedMeshThreshold(SIZE_MAX);
    RenderAndGrab();
    const std::vector<unsigned char> clientArrays = Pixels;
    for (int i = 0; i < 70; i++)
        View->Render();
    ASSERT_NE(CacheOf(sphere), nullptr);
    EXPECT_EQ(CacheOf(sphere)->Usage, gr::kGlStaticDraw);
    EXPECT_EQ(CacheOf(sphere)->VertexBuffer, 0u);
    RenderAndGrab();
    EXPECT_EQ(Differing(clientArrays, Pixels), 0u);

    // Every mesh counts as big: rebuilt, it is static from its first frame,
    // drawn from its buffers, with the same pixels.
    gr::SetBufferedMeshThreshold(0);
    sphere->GetSetLstNeedsUpd(1);
    const uint64_t before = gr::BufferedMeshUploads();
    RenderAndGrab();
    EXPECT_EQ(gr::BufferedMeshUploads(), before + 1);
    EXPECT_EQ(CacheOf(sphere)->Usage, gr::kGlStaticDraw);
    EXPECT_NE(CacheOf(sphere)->VertexBuffer, 0u);
    EXPECT_TRUE(CacheOf(sphere)->Buffer.SharedVertices.empty()) << "the client copy is let go";
    EXPECT_EQ(Differing(clientArrays, Pixels), 0u);
    Screenshot("big_mesh_buffered");

    // Unchanged frames (the view turned, too) upload nothing.
    gr::CameraRecord &camera = View->Camera();
    const gr::CameraRecord saved = camera;
    const float up[3] = {0.0f, 1.0f, 0.0f};
    gr::CameraRotate(camera, up, 0.2f);
    for (int i = 0; i < 3; i++)
        View->Render();
    camera = saved;
    RenderAndGrab();
    EXPECT_EQ(gr::BufferedMeshUploads(), before + 1);
    EXPECT_EQ(Differing(clientArrays, Pixels), 0u);

    // An edit: the sphere moved down by 0.5 and marked changed is uploaded
    // again and shows where it now is.
    const wxPoint top = Project(-0.3, 0.45, 0.0), below = Project(-0.3, -0.75, 0.0);
    const Rgb background = At(10, 10);
    const Rgb topBefore = At(top.x, top.y), belowBefore = At(below.x, below.y);
    EXPECT_FALSE(Near(topBefore, background, 20)) << topBefore;
    EXPECT_TRUE(Near(belowBefore, background, 1)) << belowBefore;
    for (VPPolygonStruct *pl = sphere->KernelObj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        VPVertexStruct *v = pl->PVertex;
        do {
            v->Coord[1] -= 0.5;
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
    }
    sphere->GetSetLstNeedsUpd(1);
    RenderAndGrab();
    EXPECT_EQ(gr::BufferedMeshUploads(), before + 2);
    const Rgb topAfter = At(top.x, top.y), belowAfter = At(below.x, below.y);
    EXPECT_TRUE(Near(topAfter, background, 1)) << topAfter;
    EXPECT_FALSE(Near(belowAfter, background, 20)) << belowAfter;
    Screenshot("big_mesh_edited");
}

} // namespace
