/*
 * Wraps GL buffers and vertex arrays: a buffer is allocated once at its full size, later writes
 * replace only its contents, and attribute layouts go into whichever vertex array is bound,
 * reading from the array buffer bound at that moment.
 */
#include "GlHeaders.h"

#include "Ogl3Buffer.h"

#include <algorithm>

namespace gr
{

Ogl3Buffer::Ogl3Buffer(unsigned Target, int64_t Size, unsigned Usage, const void *Data)
    : BufferTarget(Target), ByteSize(std::max<int64_t>(Size, 0)), BufferUsage(Usage)
{
    GLuint name = 0;
    glGenBuffers(1, &name);
    BufferName = name;
    glBindBuffer(Target, name);
    glBufferData(Target, static_cast<GLsizeiptr>(ByteSize), Data, Usage);
}

Ogl3Buffer::~Ogl3Buffer()
{
    if (BufferName != 0) {
        const GLuint name = BufferName;
        glDeleteBuffers(1, &name);
    }
}

void Ogl3Buffer::Bind() const
{
    glBindBuffer(BufferTarget, BufferName);
}

void Ogl3Buffer::Replace(const void *Data, int64_t Bytes) const
{
    glBindBuffer(BufferTarget, BufferName);
    // Clamped because glBufferSubData rejects a range past the end of the buffer and would then
    // write nothing.
    glBufferSubData(BufferTarget, 0, static_cast<GLsizeiptr>(std::min(Bytes, ByteSize)), Data);
}

void Ogl3Buffer::BindBase(unsigned Point) const
{
    glBindBufferBase(GL_UNIFORM_BUFFER, Point, BufferName);
}

unsigned NewBoundVertexArray()
{
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    glBindVertexArray(name);
    return name;
}

void DeleteVertexArray(unsigned Name)
{
    const GLuint name = Name;
    glDeleteVertexArrays(1, &name);
}

void Vec4Attributes(int Count)
{
    // A count of 2 gives a stride of 32 bytes, with attribute 1 starting at byte 16.
    const GLsizei stride = Count * 4 * static_cast<GLsizei>(sizeof(float));
    for (int i = 0; i < Count; i++) {
        glEnableVertexAttribArray(static_cast<GLuint>(i));
        glVertexAttribPointer(static_cast<GLuint>(i), 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void *>(i * 4 * sizeof(float)));
    }
}

} // namespace gr
