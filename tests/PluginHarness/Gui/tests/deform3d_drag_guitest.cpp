// Bend-and-twist on the real frame, by pixels: the controller's parts draw
// in their own colours, and a Ctrl drag of the far end's twist cylinder
// twists the far end of a shown bar while its near end stays.
#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <strings.h>

#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnMdlrParamValues.h"
#include "prim.h"

namespace
{

using Picture = KelmoViewPicture;

// Colour families under shading: one channel well above the others (blue
// with hardly any green, so the rod's (50, 100, 255) is not taken for a
// cone), or, for cyan, green and blue both well above red.
bool Green(const unsigned char *P)
{
    return P[1] > 80 && P[1] > P[0] + 50 && P[1] > P[2] + 50;
}
bool Red(const unsigned char *P)
{
    return P[0] > 80 && P[0] > P[1] + 50 && P[0] > P[2] + 50;
}
bool Blue(const unsigned char *P)
{
    return P[2] > 80 && P[2] > P[0] + 50 && 3 * P[1] < P[2];
}
bool Cyan(const unsigned char *P)
{
    return P[1] > 80 && P[2] > 80 && P[0] + 50 < std::min(P[1], P[2]);
}

class Deform3DDragTest : public KelmoPluginGuiTest
{
  protected:
    std::string Insert(VPObjectStruct *Object, const char *Name)
    {
        VPSetObjectName(Object, Name);
        auto *object =
            new VrnDspDbObjectClass(Object, kVrnDspDbKindGeometry, nullptr, false, false);
        Frame->Db.InsertObject(object, kVrnDspDbKindGeometry, Frame->Db.GetActiveScene(), -1);
        return object->KernelObj->ObjName;
    }
    // A shown part of the controller by its name (members of the shown
    // frames included), or null.
    const VPObjectStruct *Part(const char *Name) const
    {
        std::function<const VPObjectStruct *(const VPObjectStruct *)> find =
            [&](const VPObjectStruct *Obj) -> const VPObjectStruct * {
            if (Obj == nullptr)
                return nullptr;
            // The host may add a suffix to a shown part's name.
            if (Obj->ObjName != nullptr && strncasecmp(Obj->ObjName, Name, std::strlen(Name)) == 0)
                return Obj;
            if (VP_IS_OLST_OBJ(Obj))
                for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); i++)
                    if (const VPObjectStruct *hit = find(m))
                        return hit;
            return nullptr;
        };
        for (const auto &object : Frame->Db.TempDisplayObjects)
            if (const VPObjectStruct *hit = find(object->KernelObj))
                return hit;
        return nullptr;
    }
    // The newest scene or temporary object whose name starts with Prefix.
    const VPObjectStruct *Named(const char *Prefix) const
    {
        const VPObjectStruct *found = nullptr;
        const auto match = [&](const VrnDspDbObjectClass *Object) {
            if (Object != nullptr && Object->KernelObj != nullptr &&
                Object->KernelObj->ObjName != nullptr &&
                strncasecmp(Object->KernelObj->ObjName, Prefix, std::strlen(Prefix)) == 0)
                found = Object->KernelObj;
        };
        for (VrnDspDbObjectClass *child : Frame->Db.GetActiveScene()->GeomRoot->Children)
            match(child);
        for (const auto &object : Frame->Db.TempDisplayObjects)
            match(object.get());
        return found;
    }
    static std::vector<std::array<double, 3>> Vertices(const VPObjectStruct *Obj)
    {
        std::vector<std::array<double, 3>> out;
        if (Obj == nullptr || !VP_IS_POLY_OBJ(Obj))
            return out;
        for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext)
            for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
                out.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
                if (v->Pnext == pl->PVertex)
                    break;
            }
        return out;
    }
    wxPoint Pixel(gr::OglWindow *View, const double Point[3]) const
    {
        double out[3];
        EXPECT_TRUE(View->WorldToScreen(Point, out, true));
        const wxSize size = View->GetClientSize();
        return wxPoint(static_cast<int>(std::lround((out[0] + 1) * size.x / 2)),
                       static_cast<int>(std::lround((1 - out[1]) * size.y / 2)));
    }
    // Pixels of the family Is inside the screen box of Name's vertices.
    int Count(gr::OglWindow *View, const Picture &Pic, const char *Name,
              bool (*Is)(const unsigned char *), std::string *Where = nullptr) const
    {
        int x0 = Pic.Width, y0 = Pic.Height, x1 = -1, y1 = -1;
        for (const auto &v : Vertices(Part(Name))) {
            const wxPoint p = Pixel(View, v.data());
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        if (Where != nullptr) {
            std::ostringstream at;
            at << " drawn in (" << x0 << ", " << y0 << ") - (" << x1 << ", " << y1 << ")";
            *Where = at.str();
        }
        int n = 0;
        for (int y = std::max(0, y0); y <= std::min(Pic.Height - 1, y1); y++)
            for (int x = std::max(0, x0); x <= std::min(Pic.Width - 1, x1); x++)
                n += Is(Pic.At(x, y)) ? 1 : 0;
        return n;
    }
    Picture Grab() { return GrabView(); }
    void Send(gr::OglWindow *View, wxEventType Type, wxPoint At, bool LeftDown)
    {
        wxMouseEvent event(Type);
        event.SetEventObject(View);
        event.m_x = At.x;
        event.m_y = At.y;
        event.m_controlDown = true;
        event.m_leftDown = LeftDown;
        View->HandleWindowEvent(event);
        Flush();
    }
    // The bar [-0.5, 0.5] x [-0.25, 0.25] x [-0.125, 0.125] under the
    // controller (the frame's view shows about two units across).
    VrnDspPanelMdlrFuncClass *OpenOnBar()
    {
        if (!LoadPlugin(KELMO_DEFORMATIONS_PLUGIN))
            return nullptr;
        PrimSetGeneratePrimType(PRIM_TYPE_POLYGONS);
        const double corner[3] = {-0.5, -0.25, -0.125};
        const std::string name = Insert(PrimGenBOXObject(corner, 1, 0.5, 0.25), "Bar");
        VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_DEFORM_GEOM_3D");
        if (panel != nullptr)
            SetControl(panel, 1, VrnMdlrObjectParam(nullptr, name.c_str()));
        return panel;
    }
};

TEST_F(Deform3DDragTest, TheControllersPartsDrawInTheirOwnColours)
{
    VrnDspPanelMdlrFuncClass *panel = OpenOnBar();
    ASSERT_NE(panel, nullptr);
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    const Picture pic = Grab();
    ASSERT_GT(pic.Width, 0);
    KeepScreenshot(pic, "deform3d_controller");
    const struct {
        const char *Name;
        bool (*Is)(const unsigned char *);
        const char *Family;
    } parts[] = {
        {"RightNH", Green, "green"}, {"RightBH", Green, "green"}, {"LeftNH", Green, "green"},
        {"RightNC", Red, "red"},     {"LeftBC", Red, "red"},      {"RightTC", Blue, "blue"},
        {"LeftTC", Blue, "blue"},    {"RightO", Cyan, "cyan"},    {"LeftO", Cyan, "cyan"},
    };
    for (const auto &part : parts) {
        ASSERT_NE(Part(part.Name), nullptr) << part.Name;
        std::string where;
        EXPECT_GE(Count(view, pic, part.Name, part.Is, &where), 4)
            << part.Name << " shows no " << part.Family << where;
    }
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

TEST_F(Deform3DDragTest, ACtrlDragOfTheFarTwistCylinderTwistsTheFarEndOfTheBar)
{
    VrnDspPanelMdlrFuncClass *panel = OpenOnBar();
    ASSERT_NE(panel, nullptr);
    gr::OglWindow *view = Frame->FindOglWindow(true);
    ASSERT_NE(view, nullptr);
    const auto before = Vertices(Named("Deform3D"));
    ASSERT_FALSE(before.empty());
    // Press on the twist cylinder of the right end, well out from the bar,
    // and drag to the right.
    const auto ball = Vertices(Part("RightO")), shaft = Vertices(Part("RightNH"));
    ASSERT_FALSE(ball.empty());
    ASSERT_FALSE(shaft.empty());
    double centre[3] = {0, 0, 0};
    for (const auto &v : ball)
        for (int c = 0; c < 3; c++)
            centre[c] += v[c] / ball.size();
    std::array<double, 3> tip = shaft.front();
    for (const auto &v : shaft)
        if (std::hypot(v[0] - centre[0], v[1] - centre[1], v[2] - centre[2]) >
            std::hypot(tip[0] - centre[0], tip[1] - centre[1], tip[2] - centre[2]))
            tip = v;
    double on[3];
    for (int c = 0; c < 3; c++)
        on[c] = centre[c] + 0.85 * (tip[c] - centre[c]);
    const wxPoint from = Pixel(view, on), to = from + wxPoint(120, 0);
    const Picture shown = Grab();
    KeepScreenshot(shown, "deform3d_before_twist");
    Send(view, wxEVT_MOTION, from, false);
    Send(view, wxEVT_LEFT_DOWN, from, true);
    Send(view, wxEVT_MOTION, from + wxPoint(60, 0), true);
    Send(view, wxEVT_MOTION, to, true);
    Send(view, wxEVT_LEFT_UP, to, false);
    const Picture twisted = Grab();
    KeepScreenshot(twisted, "deform3d_after_twist");

    const auto after = Vertices(Named("Deform3D"));
    ASSERT_EQ(after.size(), before.size());
    double farMove = 0, nearMove = 0;
    for (size_t i = 0; i < before.size(); i++) {
        const double d = std::hypot(after[i][1] - before[i][1], after[i][2] - before[i][2]);
        if (before[i][0] > 0.45)
            farMove = std::max(farMove, d);
        else if (before[i][0] < -0.45)
            nearMove = std::max(nearMove, d);
    }
    std::ostringstream at;
    at << "press at " << from.x << "," << from.y;
    EXPECT_GT(farMove, 0.025) << at.str() << ": the far end does not turn about the rod";
    EXPECT_LT(nearMove, farMove / 4) << "the near end turns as much as the far end";

    // By pixels: the drawing around the far end changed, around the near
    // end far less (the bar is drawn by its edges here).
    const double farEnd[3] = {0.5, 0, 0}, nearEnd[3] = {-0.5, 0, 0};
    const wxPoint farAt = Pixel(view, farEnd), nearAt = Pixel(view, nearEnd);
    const auto changedNear = [&](wxPoint P) {
        int n = 0;
        for (int y = std::max(0, P.y - 25); y <= std::min(shown.Height - 1, P.y + 25); y++)
            for (int x = std::max(0, P.x - 25); x <= std::min(shown.Width - 1, P.x + 25); x++) {
                const unsigned char *a = shown.At(x, y), *b = twisted.At(x, y);
                n += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60;
            }
        return n;
    };
    const int farPixels = changedNear(farAt), nearPixels = changedNear(nearAt);
    EXPECT_GT(farPixels, 30) << "far end " << farAt.x << "," << farAt.y;
    EXPECT_GT(farPixels, 3 * nearPixels) << "near end " << nearAt.x << "," << nearAt.y;
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

} // namespace
