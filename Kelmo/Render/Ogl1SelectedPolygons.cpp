// Outlines (or fills) the polygons of the polygon selection over the scene.
#include "GlHeaders.h"

#include <vector>

#include "MatrixUtil.h"
#include "Ogl1Renderer.h"
#include "VrnDB.h"
#include "VrnDspSelectionList.h"
#include "vp.h"

namespace gr
{

namespace
{

void CollectPositions(const VPPolygonStruct *Polygon, std::vector<float> &Out)
{
    Out.clear();
    const VPVertexStruct *first = Polygon->PVertex;
    for (const VPVertexStruct *v = first; v != nullptr;) {
        for (double c : v->Coord)
            Out.push_back(static_cast<float>(c));
        v = v->Pnext;
        if (v == first)
            break;
    }
}

} // namespace

void Ogl1SelectedPolygonsRenderer::Draw(const VrnDspSelectionListClass &Selection,
                                        const float Colour[4])
{
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    const VrnDBClass *db = VrnDspGetDB();
    const float width =
        db != nullptr ? static_cast<float>(db->ConfigPanelSettings.SelectionLineWidth[0]) : 1.0f;
    std::vector<float> points;
    for (size_t i = 0; i < Selection.Count(); i++) {
        const VrnDspPickRecordStruct &item = Selection.Item(i);
        if (item.Polygon == nullptr || item.Polygon->PVertex == nullptr || item.SceneObject == nullptr)
            continue;
        CollectPositions(item.Polygon, points);
        const int n = static_cast<int>(points.size() / 3);
        glLineWidth(width);
        glPushMatrix();
        VornHmgnMatType world;
        if (item.SceneObject->GetWorldMatrix(world)) {
            float rows[16], gl[16];
            FromKernelMatrix(world, rows);
            Transpose(rows, gl);
            glMultMatrixf(gl);
        }
        glColor3f(Colour[0], Colour[1], Colour[2]);
        const VPObjectStruct *kernel = item.SceneObject->KernelObj;
        const bool plainPolygons = kernel != nullptr && kernel->ObjType == VP_OBJ_POLY &&
                                   VP_IS_POLYGON_OBJ(kernel);
        if (!item.SceneObject->OglProps.DrwSolid.GetValue() || !plainPolygons) {
            glBegin(GL_LINE_STRIP);
            for (int k = 0; k < n; k++)
                glVertex3fv(&points[3 * k]);
            if (plainPolygons)
                glVertex3fv(&points[0]);
            glEnd();
        } else {
            // Alternately from the front and the back of the list until they meet.
            glBegin(GL_TRIANGLE_STRIP);
            int front = 0, back = n - 1;
            while (front < back) {
                glVertex3fv(&points[3 * front++]);
                glVertex3fv(&points[3 * back--]);
            }
            if (front == back)
                glVertex3fv(&points[3 * front]);
            glEnd();
        }
        glPopMatrix();
    }
    glLineWidth(1.0f);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

} // namespace gr
