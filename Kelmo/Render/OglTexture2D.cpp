/*
 * Uploads client pixels into a new GL texture that repeats and is sampled without smoothing, and
 * deletes its name on destruction unless Release took it first. Making and deleting need a current
 * GL context.
 */
#include "GlHeaders.h"

#include "OglTexture2D.h"

namespace gr
{

OglTexture2D::OglTexture2D(int Width, int Height, int InternalFormat, int PixelFormat,
                           int PixelType, const void *Pixels, bool Mipmaps)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    Name = name;
    glBindTexture(GL_TEXTURE_2D, name);
    // Image rows are packed: no padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, InternalFormat, Width, Height, 0,
                 static_cast<GLenum>(PixelFormat), static_cast<GLenum>(PixelType), Pixels);
    // Pixel-store state outlives the upload, so GL's default alignment of 4 is put back for later
    // ones.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (Mipmaps && glGenerateMipmap != nullptr)
        glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

OglTexture2D::~OglTexture2D()
{
    if (Name != 0) {
        const GLuint name = Name;
        glDeleteTextures(1, &name);
    }
}

unsigned OglTexture2D::Release()
{
    const unsigned name = Name;
    // With the name zeroed the destructor deletes nothing: the caller now owns the texture.
    Name = 0;
    return name;
}

} // namespace gr
