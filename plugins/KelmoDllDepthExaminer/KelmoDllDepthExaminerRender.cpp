// The depth examiner's render: the scene drawn from a camera into a
// framebuffer of its own inside an offscreen window of the host, the depths
// read back and turned into points, and the histogram, false-colour and
// colour files written.
#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "KelmoDllDepthExaminer.h"
#include "KelmoDllDepthExaminerNames.h"
#include "attr.h"
#include "geom.h"
#include "img.h"
#include "vg_tess.h"

namespace
{

// Pi / 180, the radians in one degree.
constexpr double kDegree = 0.017453292519943295;
// Matters only for surfaces and trimmed surfaces, which DrawScene turns into polygons; polygon
// objects are drawn as they come.
constexpr double kTessFineness = 50.0;
// Below this width every pixel's point is printed (to look at small renders).
constexpr int kPrintPointsBelowWidth = 20;
constexpr double kEqualDepthShift = 1e-5;

// Messages of a view wait until its GL work is done: printing may repaint a
// view window, which makes that window's context current in place of the
// offscreen one.
struct PendingMessage {
    VrnMdlrFuncInfoStruct *FI;
    int Level;
    std::string Text;
};
// Filled by Say and emptied by PrintPending at the end of each view. Nothing locks it, so both
// have to run on the same thread.
std::vector<PendingMessage> Pending;

void Say(VrnMdlrFuncInfoStruct *FI, int Level, const char *Format, ...)
    __attribute__((format(printf, 3, 4)));
void Say(VrnMdlrFuncInfoStruct *FI, int Level, const char *Format, ...)
{
    va_list args, again;
    va_start(args, Format);
    // The text is formatted twice, once to measure it and once to write it. The first pass uses up
    // its argument list, so the second needs a copy taken beforehand.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, Format, args);
    va_end(args);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // The extra 1 in the size below is the string's own closing null, which vsnprintf writes too;
    // without it the last character would be lost.
    if (length > 0)
        std::vsnprintf(text.data(), text.size() + 1, Format, again);
    va_end(again);
    // Only the pointer FI is kept, so it has to stay valid until PrintPending has run.
    Pending.push_back({FI, Level, std::move(text)});
}

void PrintPending()
{
    std::vector<PendingMessage> messages;
    // The list is emptied before the first message is printed. Should printing lead to another
    // Say, its message joins the fresh Pending and does not disturb the vector being walked.
    messages.swap(Pending);
    // The text goes through "%s" because it may hold a file name with a percent sign, which must
    // not be read as a format.
    for (const PendingMessage &message : messages)
        KelmoMdlrDllPrintf(message.FI, message.Level, "%s", message.Text.c_str());
}

// The GL error state, asked only in a debug build: a name printed at level
// 2 and true when there was an error.
bool GlFailed()
{
#ifdef NDEBUG
    // In a release build the GlFailed tests in this unit therefore pass, and failures show only
    // through other checks, such as the framebuffer's completeness.
    return false;
#else
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR)
        return false;
    const char *name = "UNKNOWN ERROR CODE";
    switch (error) {
    case GL_INVALID_ENUM: name = "INVALID ENUM"; break;
    case GL_INVALID_VALUE: name = "INVALID VALUE"; break;
    case GL_INVALID_OPERATION: name = "INVALID OPERATION"; break;
    case GL_STACK_OVERFLOW: name = "STACK OVERFLOW"; break;
    case GL_STACK_UNDERFLOW: name = "STACK UNDERFLOW"; break;
    case GL_OUT_OF_MEMORY: name = "OUT OF MEMORY"; break;
    case GL_INVALID_FRAMEBUFFER_OPERATION: name = "INVALID FRAMEBUFFER OPERATION"; break;
    default: break;
    }
    // Goes through Say and not straight to the host, since this runs while the offscreen context
    // has to stay current.
    Say(nullptr, 2, "%s\n", name);
    return true;
#endif
}

// The framebuffer entry points GLEW must have found.
bool FramebufferEntryPoints()
{
    // With GLEW these names are function pointers, null until glewInit finds them. The caller goes
    // on after a failed glewInit, so this test decides whether the calls below can be made.
    return glGenFramebuffers != nullptr && glBindFramebuffer != nullptr &&
           glGenRenderbuffers != nullptr && glBindRenderbuffer != nullptr &&
           glRenderbufferStorage != nullptr && glFramebufferRenderbuffer != nullptr &&
           glCheckFramebufferStatus != nullptr && glDeleteFramebuffers != nullptr &&
           glDeleteRenderbuffers != nullptr;
}

// On a false return the objects made so far stay in Data, and the caller has to pass them to
// Release.
bool CreateFramebuffer(VrnMdlrDepthExaminerLclClass &Data, int W, int H)
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    // Storage larger than the driver's limit would be a GL error, which a release build does not
    // ask for, so the size is compared up front.
    if (W > largest || H > largest)
        return false;
    glGenFramebuffers(1, &Data.Framebuffer);
    // Bound for drawing only; ProcessBuffers binds the same framebuffer for reading.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, Data.Framebuffer);
    if (GlFailed())
        return false;
    glGenRenderbuffers(2, Data.Renderbuffers);
    // Each of the two buffers made W x H and attached; false on a GL error.
    const auto attach = [&](int Buffer, GLenum Format, GLenum Attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, Data.Renderbuffers[Buffer]);
        glRenderbufferStorage(GL_RENDERBUFFER, Format, W, H);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, Attachment, GL_RENDERBUFFER,
                                  Data.Renderbuffers[Buffer]);
        return !GlFailed();
    };
    if (!attach(0, GL_RGBA4, GL_COLOR_ATTACHMENT0) ||
        !attach(1, GL_DEPTH_COMPONENT, GL_DEPTH_ATTACHMENT))
        return false;
    // Asked in release builds too, so a failed attachment is noticed there as well.
    return glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void DeleteFramebuffer(VrnMdlrDepthExaminerLclClass &Data)
{
    // A zero name means the object was never made, so this also cleans up after a
    // CreateFramebuffer that stopped halfway.
    if (Data.Framebuffer != 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, Data.Framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        // Back to the window's own framebuffer before the name is deleted.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &Data.Framebuffer);
    }
    if (Data.Renderbuffers[0] != 0 || Data.Renderbuffers[1] != 0)
        glDeleteRenderbuffers(2, Data.Renderbuffers);
    // The zeros make a second call harmless and let the next view start from nothing.
    Data.Framebuffer = 0;
    Data.Renderbuffers[0] = Data.Renderbuffers[1] = 0;
}

// The GL objects go while the window's context is still current; then the
// window.
bool Release(VrnMdlrDepthExaminerLclClass &Data, bool GlReady)
{
    // GlReady is false when the framebuffer entry points are lacking: the delete functions may
    // then be null, and no objects have been made yet.
    if (GlReady)
        DeleteFramebuffer(Data);
    const bool released = KelmoMdlrDllReleaseOffscreenWindow(nullptr, Data.OffscreenWindow);
    Data.OffscreenWindow = nullptr;
    if (!released)
        Say(nullptr, 2, "Releasing context failed.\n");
    return released;
}

// LookAt comes as an argument of its own because a wide render turns it; R.LookAt is not used
// here. The matrices and the viewport stay set in GL, where ProcessBuffers reads them back.
bool SetUpTargetAndCamera(VrnMdlrDepthExaminerLclClass &Data, const DepthRenderRequest &R,
                          const double Eye[3], const double LookAt[3])
{
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glViewport(0, 0, R.Width, R.Height);
    glClearColor(0, 0, 0, 1);
    // Depth is cleared to GL's default of 1, the far plane. ProcessBuffers relies on this: a pixel
    // still at 1 counts as background.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glFinish();
    if (GlFailed())
        return false;
    // The symmetric perspective of aspect 1, whatever the image's shape.
    const double f = 1 / std::tan(R.FieldOfView * kDegree / 2);
    for (double &entry : Data.ProjMat)
        entry = 0;
    Data.ProjMat[0] = Data.ProjMat[5] = f;
    // Entries run column by column, as GL expects. This one and entry 14 send the near plane to -1
    // and the far plane to 1; entry 11 makes the divisor the distance along the line of sight.
    // With 0.01 and 20 they are about -1.001 and -0.02001. Near and Far must differ, or both
    // divide by zero.
    Data.ProjMat[10] = (R.Near + R.Far) / (R.Near - R.Far);
    Data.ProjMat[11] = -1;
    Data.ProjMat[14] = 2 * R.Near * R.Far / (R.Near - R.Far);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMultMatrixd(Data.ProjMat);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    double up[3];
    // gluLookAt builds its sideways axis from the cross product of view and up, which vanishes
    // when the two are parallel, so the up vector is checked first.
    DepthExaminer::UpAcross(Eye, LookAt, R.Up, up);
    gluLookAt(Eye[0], Eye[1], Eye[2], LookAt[0], LookAt[1], LookAt[2], up[0], up[1], up[2]);
    return !GlFailed();
}

// Each polygon from its first vertex until the ring closes or the chain ends.
bool DrawPolygons(const VPPolygonStruct *Polygons)
{
    for (const VPPolygonStruct *polygon = Polygons; polygon != nullptr; polygon = polygon->Pnext) {
        // GL_POLYGON fills correctly only when the polygon is convex.
        glBegin(GL_POLYGON);
        for (const VPVertexStruct *v = polygon->PVertex; v != nullptr; v = v->Pnext) {
            glVertex3d(v->Coord[0], v->Coord[1], v->Coord[2]);
            // Tested after the vertex is drawn, so a ring ends without repeating its first vertex;
            // without the test a closed ring would never end.
            if (v->Pnext == polygon->PVertex)
                break;
        }
        glEnd();
        // Asked between glEnd and the next glBegin, because glGetError is not allowed inside the
        // pair.
        if (GlFailed())
            return false;
    }
    return true;
}

void DrawScene(VrnMdlrFuncInfoStruct *FI)
{
    VrnDspBsList<VPObjectStruct *> objects;
    // Leaves with their matrices applied; the host keeps them.
    KelmoMdlrDllGetSceneGeometryObjects(FI, &objects, false, false, true);
    VPTessInfoStruct tess;
    VPTSrf2PlysInitTessInfo2(&tess, 0, kTessFineness, 0, 0, 0, nullptr);
    for (uint32_t i = 0; i < objects.GetNumItems(); i++) {
        VPObjectStruct *obj = objects[i];
        int red, green, blue;
        // The attribute runs from 0 to 255 and glColor3d from 0 to 1. No lighting is turned on
        // here, so the colours come out unshaded.
        if (AttrIDGetObjectRGBColor(obj, &red, &green, &blue))
            glColor3d(red / 255.0, green / 255.0, blue / 255.0);
        // An object of this type that fails the second test, so is not made of polygons, ends up
        // at the message below.
        if (obj->ObjType == VP_OBJ_POLY && VP_IS_POLYGON_OBJ(obj)) {
            DrawPolygons(obj->U.Pl);
        } else if (obj->ObjType == VP_OBJ_SURFACE || obj->ObjType == VP_OBJ_TRIMSRF) {
            VPPolygonStruct *polygons = obj->ObjType == VP_OBJ_SURFACE
                                            ? VPSurface2Polygons(obj->U.Srfs, &tess)
                                            : VPTrimSrf2Polygons(obj->U.TrimSrfs, &tess);
            DrawPolygons(polygons);
            // These polygons were made for this one drawing and are freed here, unlike obj->U.Pl
            // above, which stays with the host.
            VPFreePolygonList(polygons);
        } else {
            Say(FI, 2, "Unsupported offscreen object type %d to render\n",
                               static_cast<int>(obj->ObjType));
        }
    }
    glFinish();
}

// Pixels holds W * H colour triples without padding. Row 0 is the bottom of the picture, the order
// in which glReadPixels delivers rows, and the false colours are filled in the same order.
bool WriteImage(VrnMdlrFuncInfoStruct *FI, const std::string &Name, const unsigned char *Pixels,
                int W, int H, const char *Kind, const char *Saved, const char *Ending)
{
    const std::string extension = DepthExaminer::Extension(Name);
    // A name without extension is refused here without asking the image library.
    const int type = extension.empty() ? VRN_IMG_TYPE_UNKNOWN
                                       : VrnImgWriteGetType(extension.c_str());
    if (type == VRN_IMG_TYPE_UNKNOWN) {
        Say(FI, 2, "Unsupported image file type \"%s\" to save as, for image \"%s\"%s\n",
                           extension.c_str(), Name.c_str(), Ending);
        return false;
    }
    VrnImgWriterStruct *writer = VrnImgWriteOpenFile(nullptr, Name.c_str(), type, 1, W, H);
    if (writer == nullptr) {
        Say(FI, 2, "Failed to open Depth Examiner %s image file \"%s\"\n", Kind,
                           Name.c_str());
        return false;
    }
    for (int row = 0; row < H; row++)
        VrnImgWritePutLine(writer, nullptr, Pixels + static_cast<size_t>(row) * W * 3);
    // The success message waits for the close, so a file whose close fails is not reported as
    // saved.
    if (!VrnImgWriteCloseFile(writer))
        return false;
    Say(FI, 0, "Saved Depth Examiner %s file \"%s\"\n", Saved, Name.c_str());
    return true;
}

// Hit tells which pixels show the scene (the rest show the background at
// the far plane).
void WriteHistogram(VrnMdlrFuncInfoStruct *FI, const DepthRenderRequest &R, const double Eye[3],
                    const std::vector<double> &Points, const std::vector<bool> &Hit)
{
    // Copies, because the range may be replaced below; the bins and the text both take the final
    // pair.
    double a = R.HistOptions[0], b = R.HistOptions[1];
    const int size = static_cast<int>(R.HistOptions[2]);
    // Distances takes in each pixel, hits only those that show the scene. The range comes from the
    // hits but the bins are filled from the distances, so the percents are shares of the whole
    // picture, background included.
    std::vector<double> distances(Points.size() / 3), hits;
    for (size_t i = 0; i < distances.size(); i++) {
        const double dx = Points[i * 3] - Eye[0], dy = Points[i * 3 + 1] - Eye[1],
                     dz = Points[i * 3 + 2] - Eye[2];
        // The straight distance from the eye, not the depth along the line of sight: a flat wall
        // facing the camera is farther at the picture's corners than in its middle.
        distances[i] = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (Hit[i])
            hits.push_back(distances[i]);
    }
    double nearest = 0, farthest = 0;
    if (!DepthExaminer::SceneDepthRange(hits, nearest, farthest)) {
        // Only background: the histogram is still written, over the
        // clipping range when the scene's range was asked for.
        Say(FI, 1, "Nothing of the scene is seen from the camera.\n");
        if (DepthExaminer::IsSceneDepthRange(a, b)) {
            a = R.Near;
            b = R.Far;
        }
    } else if (DepthExaminer::IsSceneDepthRange(a, b)) {
        // The background plays no part in this range; its pixels mostly lie farther out and are
        // then clamped to the last bin, which is not printed.
        a = nearest;
        b = farthest;
    } else if (b > a && DepthExaminer::CountInRange(hits, a, b) == 0) {
        // Only a warning: the histogram is still written over the range that was asked for, with
        // the scene's pixels clamped to its ends.
        Say(FI, 1,
            "No depth of the scene lies in the histogram range [%g, %g]: the scene is seen from "
            "%g to %g.\n",
            a, b, nearest, farthest);
    }
    std::vector<double> bins;
    // Fails when the upper limit is not above the lower one, as with a typed range of 5 to 5.
    if (!DepthExaminer::HistogramBins(distances, a, b, size, bins)) {
        Say(FI, 2, "Invalid histogram range [%g, %g]; no histogram saved.\n", a, b);
        return;
    }
    std::string reason;
    if (!DepthExaminer::SaveHistogramText(R.HistFile, DepthExaminer::HistogramText(bins, a, b),
                                          reason)) {
        Say(FI, 2, "Failed to open histogram file \"%s\"; No histogram saved\n",
                           R.HistFile.c_str());
        Say(FI, 2, "(%s)\n", reason.c_str());
        return;
    }
    Say(FI, 0, "Saved Depth Examiner Z histogram text file \"%s\"\n",
                       R.HistFile.c_str());
}

// Reads the buffers back and writes the files.
bool ProcessBuffers(VrnMdlrFuncInfoStruct *FI, VrnMdlrDepthExaminerLclClass &Data,
                    const DepthRenderRequest &R, const double Eye[3])
{
    const int W = R.Width, H = R.Height;
    const size_t pixels = static_cast<size_t>(W) * H;
    std::vector<unsigned char> colour;
    std::vector<float> depth;
    std::vector<double> points;
    // The arrays can be large: 10000 by 10000 pixels need 2.4 GB for the points alone. Running out
    // of memory ends this view with false, so the caller still releases the window.
    try {
        colour.resize(pixels * 3);
        depth.resize(pixels);
        points.resize(pixels * 3);
    } catch (const std::bad_alloc &) {
        return false;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Data.Framebuffer);
    // Rows are packed without gaps. At GL's default of 4, a width of 10 would take 32 bytes a row
    // and not 30, and glReadPixels would write past the end of colour.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!R.ZBufferFile.empty() || !R.HistFile.empty()) {
        glReadPixels(0, 0, W, H, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
        GLdouble modelView[16], projection[16];
        GLint viewport[4];
        // The very matrices and viewport used for drawing, so gluUnProject undoes exactly that
        // mapping.
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        if (GlFailed())
            return false;
        // Needs at least one pixel; the panel's limits ask for 4 by 4 or more.
        float zMin = depth[0], zMax = depth[0];
        for (float z : depth) {
            zMin = std::min(zMin, z);
            zMax = std::max(zMax, z);
        }
        double low = zMin, high = zMax;
        // Equal depths would make the range 0 and the division below meaningless. An empty view,
        // with depth 1 throughout, gets low = 0.99999 and comes out all green; equal depths of 0.5
        // or less raise high instead and come out red.
        if (low == high) {
            if (high > 0.5)
                low -= kEqualDepthShift;
            else
                high += kEqualDepthShift;
        }
        const double range = high - low;
        const bool print = W < kPrintPointsBelowWidth;
        std::vector<bool> hit(pixels);
        for (int i = 0; i < H; i++) {
            for (int j = 0; j < W; j++) {
                const size_t k = static_cast<size_t>(i) * W + j;
                double *p = &points[k * 3];
                // Window coordinates count from the lower left, as the rows of glReadPixels do, so
                // i goes in as y without being turned over.
                gluUnProject(j, i, depth[k], modelView, projection, viewport, &p[0], &p[1], &p[2]);
                hit[k] = depth[k] < 1.0f;
                // Colours are relative to this view's own smallest and largest depth, so the same
                // colour in two views need not mean the same distance. Depth is not linear in
                // distance either: with planes 0.01 and 20, a point 1 unit ahead already has a
                // depth of about 0.9905.
                DepthExaminer::FalseColour((depth[k] - low) / range, &colour[k * 3]);
                if (print)
                    std::fprintf(stderr, "%9lf   %9lf   %9lf  (%9lf)\n", p[0], p[1], p[2],
                                 static_cast<double>(depth[k]));
            }
            if (print)
                std::fputc('\n', stderr);
        }
        // A histogram that cannot be saved is only reported and the images still follow, whereas a
        // failed image ends the function with false.
        if (!R.HistFile.empty())
            WriteHistogram(FI, R, Eye, points, hit);
        if (!R.ZBufferFile.empty() &&
            !WriteImage(FI, R.ZBufferFile, colour.data(), W, H, "ZBuffer", "Depth image", ""))
            return false;
    }
    if (!R.RGBFile.empty()) {
        const std::string extension = DepthExaminer::Extension(R.RGBFile);
        // WriteImage would refuse this name as well; here it is refused before the colours are
        // read back.
        if (extension.empty() || VrnImgWriteGetType(extension.c_str()) == VRN_IMG_TYPE_UNKNOWN) {
            Say(FI, 2,
                               "Unsupported image file type \"%s\" to save as, for image \"%s\".\n",
                               extension.c_str(), R.RGBFile.c_str());
            return false;
        }
        // Overwrites the false colours, so it has to come after the depth image has been written.
        glReadPixels(0, 0, W, H, GL_RGB, GL_UNSIGNED_BYTE, colour.data());
        if (GlFailed())
            return false;
        if (!WriteImage(FI, R.RGBFile, colour.data(), W, H, "RGB", "RGB image", "."))
            return false;
    }
    return true;
}

bool RenderOneViewInContext(VrnMdlrFuncInfoStruct *FI, VrnMdlrDepthExaminerLclClass &Data,
                             const DepthRenderRequest &R, const double LookAt[3])
{
    // Comes first because glewInit and the GL calls after it need a current context. From here on,
    // each way out goes through Release, or the window would be left behind.
    Data.OffscreenWindow = KelmoMdlrDllCreateNewOffscreenWindow(FI);
    if (Data.OffscreenWindow == nullptr) {
        Say(nullptr, 2, "Requesting new context failed.\n");
        return false;
    }
    // A failure is only reported; whether the render can go on is decided by the entry points
    // below.
    if (glewInit() != GLEW_OK)
        Say(nullptr, 2, "Failed to init glew.\n");
    // An error GLEW's start left behind is not this view's.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Without the framebuffer entry points nothing below can be called.
    if (!FramebufferEntryPoints()) {
        Say(nullptr, 2, "Failed to init glew.\n");
        Release(Data, false);
        return false;
    }
    if (!CreateFramebuffer(Data, R.Width, R.Height)) {
        Say(nullptr, 2, "Creating renderbuffer failed.\n");
        Release(Data, true);
        return false;
    }
    if (!SetUpTargetAndCamera(Data, R, R.Eye, LookAt)) {
        Say(nullptr, 2, "Setting viewport/view or resetting buffers failed.\n");
        Release(Data, true);
        return false;
    }
    DrawScene(FI);
    // Has to follow DrawScene directly, as it reads the framebuffer and the matrices that the
    // steps before have left in GL.
    bool ok = ProcessBuffers(FI, Data, R, R.Eye);
    if (!ok)
        Say(FI, 2, "Buffer processing failed.\n");
    // Release stands on the left of the && so that it also runs when the buffers failed; a failed
    // release makes the view fail too.
    ok = Release(Data, true) && ok;
    return ok;
}

bool RenderOneView(VrnMdlrFuncInfoStruct *FI, VrnMdlrDepthExaminerLclClass &Data,
                   const DepthRenderRequest &R, const double LookAt[3])
{
    // The work sits in a function of its own so that its messages are printed after any of its
    // returns, when the offscreen window is already released.
    const bool ok = RenderOneViewInContext(FI, Data, R, LookAt);
    PrintPending();
    return ok;
}

} // namespace

bool DepthExaminerRender(VrnMdlrFuncInfoStruct *FI, VrnMdlrDepthExaminerLclClass &Data,
                         const DepthRenderRequest &Request)
{
    if (!Request.MultipleRenders)
        return RenderOneView(FI, Data, Request, Request.LookAt);

    // Two views turned by the field of view either way about the up vector.
    const double direction[3] = {Request.LookAt[0] - Request.Eye[0],
                                 Request.LookAt[1] - Request.Eye[1],
                                 Request.LookAt[2] - Request.Eye[2]};
    for (int view = 1; view <= 2; view++) {
        VornHmgnMatType rotation;
        GMGenMatrixRotVec(Request.Up, view == 1 ? Request.FieldOfView : -Request.FieldOfView,
                          rotation);
        double turned[3], lookAt[3];
        MatMultVecby4by4(turned, direction, rotation);
        // The turned direction is added back to the eye, so the camera turns on the spot and keeps
        // its distance to the point looked at.
        for (int i = 0; i < 3; i++)
            lookAt[i] = Request.Eye[i] + turned[i];
        // A copy, since only the file names differ between the views. Its LookAt is still the
        // unturned one; the turned point goes to RenderOneView separately.
        DepthRenderRequest one = Request;
        one.HistFile = DepthExaminer::TwoViewFileName(Request.HistFile, view);
        one.ZBufferFile = DepthExaminer::TwoViewFileName(Request.ZBufferFile, view);
        one.RGBFile = DepthExaminer::TwoViewFileName(Request.RGBFile, view);
        // When the first view fails the second is not tried; when the second fails, the files of
        // the first remain.
        if (!RenderOneView(FI, Data, one, lookAt))
            return false;
    }
    return true;
}
