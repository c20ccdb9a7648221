// The texture of a scene object: the GL texture made from the image the
// kernel prepared, kept as the kernel object's attribute 49.
#include "GlHeaders.h"

#include "OglRendererBase.h"
#include "attr.h"
#include "vp.h"

namespace gr
{

namespace
{

constexpr int kAttrTextureName = 49;
constexpr int kAttrTextureToDelete = 50;

} // namespace

void OglRendererBaseClass::UpdateObjectTexture(VrnDspDbObjectClass *Object)
{
    VPObjectStruct *kernel = Object->KernelObj;
    if (kernel == nullptr) {
        Context->SetTexture(0);
        return;
    }
    const int pending = AttrIDGetObjectIntAttrib(kernel, kAttrTextureToDelete);
    if (pending != VORN_ATTR_MISSING_INT) {
        const GLuint name = static_cast<GLuint>(pending);
        glDeleteTextures(1, &name);
        AttrIDFreeObjectAttribute(kernel, kAttrTextureToDelete);
    }
    const int name = AttrIDGetObjectIntAttrib(kernel, kAttrTextureName);
    Context->SetTexture(name == VORN_ATTR_MISSING_INT || name < 1 ? 0u : static_cast<unsigned>(name));
}

} // namespace gr
