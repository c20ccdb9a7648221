// Where the object writer sends tokens: the text form (with layout) or the
// binary form (layout ignored). Both receive the same token sequence.
#ifndef VORN_PRSR_OBJECT_SINK_H
#define VORN_PRSR_OBJECT_SINK_H

#include <cstddef>
#include <string>
#include <string_view>

namespace vorn::prsr {

class ObjectSink {
public:
    virtual ~ObjectSink() = default;
    // "[" and its keyword (none when empty).
    virtual void Open(std::string_view Keyword) = 0;
    virtual void Close() = 0;
    virtual void Word(std::string_view Text) = 0;
    virtual void Quoted(std::string_view Text) = 0;
    virtual void Integer(int Value) = 0;
    virtual void Real(double Value) = 0;
    virtual void Float(float Value) = 0;
    // Raw bytes (voxel data); Depth is the indentation level of its lines.
    virtual void Block(const unsigned char *Data, size_t Size, int Depth) = 0;
    // A line break followed by the indentation of nesting level Depth.
    virtual void NewLine(int Depth) = 0;
};

// The text form, appended to Out. Every line starts with Indent blanks plus 4
// per level. With a null RealFormat reals are exact (shortest round-trip
// form); otherwise they are printed with that printf format (for people).
class TextSink final : public ObjectSink {
public:
    TextSink(std::string &Out, int Indent, const char *RealFormat);

    void Open(std::string_view Keyword) override;
    void Close() override;
    void Word(std::string_view Text) override;
    void Quoted(std::string_view Text) override;
    void Integer(int Value) override;
    void Real(double Value) override;
    void Float(float Value) override;
    void Block(const unsigned char *Data, size_t Size, int Depth) override;
    void NewLine(int Depth) override;

private:
    void Separate();
    void PrintReal(double Value);

    std::string &out_;
    int indent_;
    const char *realFormat_;
    bool needBlank_ = false;
};

// The binary form, appended to Out (the header is written by the caller).
class BinarySink final : public ObjectSink {
public:
    explicit BinarySink(std::string &Out) : out_(Out) {}

    void Open(std::string_view Keyword) override;
    void Close() override;
    void Word(std::string_view Text) override;
    void Quoted(std::string_view Text) override;
    void Integer(int Value) override;
    void Real(double Value) override;
    void Float(float Value) override;
    void Block(const unsigned char *Data, size_t Size, int Depth) override;
    void NewLine(int) override {}

private:
    void Tagged(unsigned char Tag, std::string_view Bytes);

    std::string &out_;
};

// Appends the binary header.
void AppendBinaryHeader(std::string &Out);

} // namespace vorn::prsr

#endif
