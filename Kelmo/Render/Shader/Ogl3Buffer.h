// The handle of every GL buffer the OpenGL 3 renderer makes: its name,
// target, byte size fixed at creation and usage. The GL buffer goes with the
// handle; a uniform buffer is always replaced as a whole.
#ifndef KELMO_RENDER_SHADER_OGL3_BUFFER_H
#define KELMO_RENDER_SHADER_OGL3_BUFFER_H

#include <cstdint>

namespace gr
{

class Ogl3Buffer
{
  public:
    // Generates the name, binds it to Target and allocates exactly Size
    // bytes with Usage, filled from Data when it is given.
    Ogl3Buffer(unsigned Target, int64_t Size, unsigned Usage, const void *Data = nullptr);
    ~Ogl3Buffer();
    Ogl3Buffer(const Ogl3Buffer &) = delete;
    Ogl3Buffer &operator=(const Ogl3Buffer &) = delete;

    unsigned Name() const { return BufferName; }
    unsigned Target() const { return BufferTarget; }
    int64_t Size() const { return ByteSize; }
    unsigned Usage() const { return BufferUsage; }

    void Bind() const;
    // Replaces the first Bytes bytes (at most the size).
    void Replace(const void *Data, int64_t Bytes) const;
    // Replaces the whole buffer from a record of exactly its size.
    template <typename Block> void Write(const Block &Contents) const
    {
        static_assert(sizeof(Block) > 0);
        Replace(&Contents, static_cast<int64_t>(sizeof(Block)));
    }
    // A uniform buffer at a binding point.
    void BindBase(unsigned Point) const;

  private:
    unsigned BufferName = 0;
    unsigned BufferTarget;
    int64_t ByteSize;
    unsigned BufferUsage;
};

// A new vertex array object, left bound.
unsigned NewBoundVertexArray();
void DeleteVertexArray(unsigned Name);
// Attributes 0 to Count - 1 of the bound vertex array: Count consecutive
// vec4s per vertex of the bound array buffer.
void Vec4Attributes(int Count);

} // namespace gr

#endif
