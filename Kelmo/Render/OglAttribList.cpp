// The GL attribute list every view is made with, adjusted to what the
// display supports, and the GL information line of the log.
#include "OglWindow.h"

#include <array>

#include "VrnDspLog.h"

namespace
{

// Pairs of key and value, ended by 0. WX_GL_RGBA and WX_GL_DOUBLEBUFFER take
// no value in the toolkit; the 1 after each reads as WX_GL_RGBA once more.
// clang-format off
constexpr std::array<int, 25> kInitialAttribList = {
    WX_GL_RGBA,           1, WX_GL_DOUBLEBUFFER,    1,
    WX_GL_STENCIL_SIZE,   8, WX_GL_DEPTH_SIZE,      24,
    WX_GL_MIN_RED,        8, WX_GL_MIN_GREEN,       8,
    WX_GL_MIN_BLUE,       8, WX_GL_MIN_ALPHA,       8,
    WX_GL_MIN_ACCUM_RED,  0, WX_GL_MIN_ACCUM_GREEN, 0,
    WX_GL_MIN_ACCUM_BLUE, 0, WX_GL_MIN_ACCUM_ALPHA, 0,
    0};
// clang-format on
// The views' list, adjusted to the display; the offscreen windows' list
// keeps the initial content.
std::array<int, 25> AttribList = kInitialAttribList;
const std::array<int, 25> OffscreenAttribList = kInitialAttribList;

int *ValueOf(int Key)
{
    for (size_t i = 0; i + 1 < AttribList.size() && AttribList[i] != 0; i += 2)
        if (AttribList[i] == Key)
            return &AttribList[i + 1];
    return nullptr;
}

// The first of Values that the display supports for Key (0 when none).
void SetFirstSupported(int Key, std::initializer_list<int> Values)
{
    int *value = ValueOf(Key);
    if (value == nullptr)
        return;
    for (int candidate : Values) {
        const int probe[] = {Key, candidate, 0};
        if (wxGLCanvas::IsDisplaySupported(probe)) {
            *value = candidate;
            return;
        }
    }
    *value = 0;
}

} // namespace

void VrnDspOglInitAttribList()
{
    SetFirstSupported(WX_GL_DEPTH_SIZE, {24, 16});
    SetFirstSupported(WX_GL_STENCIL_SIZE, {8});
    if (!wxGLCanvas::IsDisplaySupported(AttribList.data()))
        KelmoLogPrintMsg("Open GL failed attribute list initialization.\n", kKelmoLogError);
}

void VrnDspOglPrintGLInfo()
{
    const char *vendor = reinterpret_cast<const char *>(glGetString(GL_VENDOR));
    const char *renderer = reinterpret_cast<const char *>(glGetString(GL_RENDERER));
    const char *version = reinterpret_cast<const char *>(glGetString(GL_VERSION));
    if (vendor == nullptr)
        KelmoLogInfoPrintf("Open GL by unknown vendor, ");
    else
        KelmoLogInfoPrintf("Open GL by %s, %s, Version %s, ", vendor,
                           renderer != nullptr ? renderer : "", version != nullptr ? version : "");
    KelmoLogInfoPrintf("%d bits depth, %d bits stencil.\n", VrnDspOglGetAttrib(WX_GL_DEPTH_SIZE),
                       VrnDspOglGetAttrib(WX_GL_STENCIL_SIZE));
}

int VrnDspOglGetAttrib(int Key)
{
    const int *value = ValueOf(Key);
    return value != nullptr ? *value : -1;
}

bool VrnDspOglSetAttrib(int Key, int Value)
{
    int *value = ValueOf(Key);
    if (value == nullptr)
        return false;
    *value = Value;
    return true;
}

const int *VrnDspOglAttribList()
{
    return AttribList.data();
}

const int *VrnDspOglOffscreenAttribList()
{
    return OffscreenAttribList.data();
}
