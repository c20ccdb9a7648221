// Outlines (or fills) the polygons of the polygon selection over the scene.
#include "GlHeaders.h"

#include <vector>

#include "MatrixUtil.h"
#include "Ogl1Renderer.h"
#include "SelectedPolygonGeometry.h"
#include "VrnDB.h"
#include "VrnDspSelectionList.h"
#include "vp.h"

namespace gr
{

// Draws each usable entry in its object's world space, with culling and depth testing off so that
// the marking shows from both sides and through nearer geometry. On return both are enabled and
// the line width is 1.
void Ogl1SelectedPolygonsRenderer::Draw(const VrnDspSelectionListClass &Selection,
                                        const float Colour[4])
{
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    const VrnDBClass *db = VrnDspGetDB();
    const float width =
        db != nullptr ? static_cast<float>(db->ConfigPanelSettings.SelectionLineWidth[0]) : 1.0f;
    std::vector<float> points;
    std::vector<int> order;
    for (size_t i = 0; i < Selection.Count(); i++) {
        const VrnDspPickRecordStruct &item = Selection.Item(i);
        // Skipped before glPushMatrix, so the matrix stack stays balanced.
        if (item.Polygon == nullptr || item.Polygon->PVertex == nullptr || item.SceneObject == nullptr)
            continue;
        CollectPolygonRing(item.Polygon, points);
        const int n = static_cast<int>(points.size() / 3);
        glLineWidth(width);
        glPushMatrix();
        VornHmgnMatType world;
        if (item.SceneObject->GetWorldMatrix(world)) {
            float rows[16], gl[16];
            FromKernelMatrix(world, rows);
            // glMultMatrixf reads its 16 floats column by column, so the row-major copy is
            // transposed first.
            Transpose(rows, gl);
            glMultMatrixf(gl);
        }
        glColor3f(Colour[0], Colour[1], Colour[2]);
        if (!SelectedPolygonFilled(*item.SceneObject)) {
            glBegin(GL_LINE_STRIP);
            for (int k = 0; k < n; k++)
                glVertex3fv(&points[3 * k]);
            // A line strip does not close itself: with n = 4 the first point is sent again, giving
            // 0, 1, 2, 3, 0.
            if (IsTruePolygonObject(item.SceneObject->KernelObj))
                glVertex3fv(&points[0]);
            glEnd();
        } else {
            // Ring order does not suit a strip: 0, 1, 2, 3 would give triangles 0-1-2 and 1-2-3,
            // which overlap.
            FilledStripOrder(n, order);
            glBegin(GL_TRIANGLE_STRIP);
            for (int k : order)
                glVertex3fv(&points[3 * k]);
            glEnd();
        }
        glPopMatrix();
    }
    glLineWidth(1.0f);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

} // namespace gr
