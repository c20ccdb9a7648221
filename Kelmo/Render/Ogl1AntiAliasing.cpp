// Anti-aliasing in the accumulation buffer: the frame is drawn once per
// sample with the projection shifted by a sub-pixel jitter, and the passes
// are averaged.
#include "GlHeaders.h"

#include "Ogl1Renderer.h"
#include "VrnDspViewFrame.h"

namespace gr
{

namespace
{

struct JitterEntry {
    float X, Y;
};

// The jitter tables of the accumulation-buffer example of the OpenGL
// Programming Guide.
constexpr JitterEntry kJitter2[] = {{0.0f, 0.0f}, {1.0f, 1.0f}};
constexpr JitterEntry kJitter4[] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
constexpr JitterEntry kJitter8[] = {{0.5625f, 0.4375f}, {0.0625f, 0.9375f}, {0.3125f, 0.6875f},
                                    {0.6875f, 0.8125f}, {0.8125f, 0.1875f}, {0.9375f, 0.5625f},
                                    {0.4375f, 0.0625f}, {0.1875f, 0.3125f}};
constexpr JitterEntry kJitter12[] = {
    {0.4166666666f, 0.625f}, {0.9166666666f, 0.875f}, {0.25f, 0.375f},
    {0.4166666666f, 0.125f}, {0.75f, 0.125f},         {0.0833333333f, 0.125f},
    {0.75f, 0.625f},         {0.25f, 0.875f},         {0.5833333333f, 0.375f},
    {0.9166666666f, 0.375f}, {0.0833333333f, 0.625f}, {0.5833333333f, 0.875f}};
constexpr JitterEntry kJitter16[] = {
    {0.375f, 0.4375f}, {0.625f, 0.0625f}, {0.875f, 0.1875f}, {0.125f, 0.0625f},
    {0.375f, 0.6875f}, {0.875f, 0.4375f}, {0.625f, 0.5625f}, {0.375f, 0.9375f},
    {0.625f, 0.3125f}, {0.125f, 0.5625f}, {0.125f, 0.8125f}, {0.375f, 0.1875f},
    {0.875f, 0.9375f}, {0.875f, 0.6875f}, {0.125f, 0.3125f}, {0.625f, 0.8125f}};

// Copies one table entry out. N is deduced from the array, so the bound follows the table when
// entries are added. An Index outside 0 to N - 1 returns false and leaves Dx and Dy as they were,
// which lets Jitter keep its zeros.
template <size_t N> bool Entry(const JitterEntry (&Table)[N], int Index, float *Dx, float *Dy)
{
    if (Index < 0 || Index >= static_cast<int>(N))
        return false;
    *Dx = Table[Index].X;
    *Dy = Table[Index].Y;
    return true;
}

} // namespace

// Without accumulation bits Samples drops to 0, and that value switches the object off: BeginPass,
// EndPass, Resize and Finish return at once and GetPassCount gives 1. The query needs a current GL
// context.
Ogl1AntiAliasing::Ogl1AntiAliasing(int SampleCount) : Samples(SampleCount)
{
    if (Samples <= 0)
        return;
    GLint bits = 0;
    glGetIntegerv(GL_ACCUM_RED_BITS, &bits);
    if (bits <= 0) {
        VrnDspShowStatus("Anti-aliasing needs an accumulation buffer, which this display does not "
                         "offer: drawn without anti-aliasing.",
                         0);
        Samples = 0;
    }
}

// The zeros set first are the answer for a count without a table or an Index out of range; a count
// of 3, for instance, gives three unshifted passes.
void Ogl1AntiAliasing::Jitter(int SampleCount, int Index, float *Dx, float *Dy)
{
    *Dx = *Dy = 0.0f;
    switch (SampleCount) {
    case 2:
        Entry(kJitter2, Index, Dx, Dy);
        break;
    case 4:
        Entry(kJitter4, Index, Dx, Dy);
        break;
    case 8:
        Entry(kJitter8, Index, Dx, Dy);
        break;
    case 12:
        Entry(kJitter12, Index, Dx, Dy);
        break;
    case 16:
        Entry(kJitter16, Index, Dx, Dy);
        break;
    default:
        break;
    }
}

int Ogl1AntiAliasing::GetPassCount()
{
    return Samples > 0 ? Samples : 1;
}

void Ogl1AntiAliasing::Resize(int Width, int Height)
{
    if (Samples <= 0)
        return;
    ViewportWidth = Width;
    ViewportHeight = Height;
    // EndPass adds to the accumulation buffer, so the sum has to start from zero before the first
    // pass.
    glClearAccum(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_ACCUM_BUFFER_BIT);
}

void Ogl1AntiAliasing::BeginPass(int Index)
{
    if (Samples <= 0)
        return;
    float dx, dy;
    Jitter(Samples, Index, &dx, &dy);
    GLfloat projection[16];
    // The projection is read before the push and multiplied in after the translation. The shift
    // thus acts on clip coordinates and moves the whole picture evenly, whatever the depth. With a
    // jitter of 0.5 and a width of 800, x moves by 0.000625 in device coordinates.
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // A size that is still 0 is replaced by 1 to avoid dividing by zero.
    glTranslatef(dx / static_cast<float>(ViewportWidth > 0 ? ViewportWidth : 1),
                 dy / static_cast<float>(ViewportHeight > 0 ? ViewportHeight : 1), 0.0f);
    glMultMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
}

void Ogl1AntiAliasing::EndPass()
{
    if (Samples <= 0)
        return;
    // The weights of all passes add up to 1: with 8 samples each pass adds 0.125 of its colour.
    // The pop below undoes the push of BeginPass, so the two must be called in pairs.
    glAccum(GL_ACCUM, 1.0f / static_cast<float>(Samples));
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void Ogl1AntiAliasing::Finish()
{
    if (Samples <= 0)
        return;
    // The sum is already an average, so it is copied back with factor 1.
    glAccum(GL_RETURN, 1.0f);
}

} // namespace gr
