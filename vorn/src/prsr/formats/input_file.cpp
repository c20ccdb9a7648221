// Block-wise reading of foreign files: one buffer, grown only for a line
// longer than a block.
#include "prsr/formats/input_file.h"

#include <algorithm>
#include <cstring>

namespace vorn::prsr::formats {

namespace {

// Reads a file forward through one buffer whose unread bytes lie between begin_ and end_. NextLine
// scans that range and calls Fill when it holds no line end; Fill moves the remainder to the front
// and reads behind it. Read drains the same range before it turns to the source, so lines and raw
// bytes can be mixed. A read of zero bytes sets atEnd_, and a failed source also leaves its reason
// in failed_, after which NextLine gives nothing more.
constexpr size_t kBlock = size_t(1) << 20;

} // namespace

bool IsGzipName(std::string_view FileName)
{
    // For a shorter name size() - 3 would wrap around and substr would throw.
    if (FileName.size() < 3)
        return false;
    const std::string_view tail = FileName.substr(FileName.size() - 3);
    return tail[0] == '.' && (tail[1] == 'g' || tail[1] == 'G') && (tail[2] == 'z' || tail[2] == 'Z');
}

Packing PackingOfName(std::string_view FileName)
{
    if (IsGzipName(FileName))
        return Packing::Gzip;
    const size_t n = FileName.size();
    return n >= 2 && FileName[n - 2] == '.' && (FileName[n - 1] == 'Z' || FileName[n - 1] == 'z')
               ? Packing::Lzw
               : Packing::None;
}

InputFile::InputFile(std::unique_ptr<ByteInput> In, std::string Name, Packing How)
    : in_(std::move(In)), name_(std::move(Name)), packing_(How), buffer_(kBlock)
{
}

std::unique_ptr<InputFile> InputFile::Open(const char *FileName, std::string &Problem)
{
    const std::string name = FileName != nullptr ? FileName : "";
    const Packing how = PackingOfName(name);
    bool notRegular = false;
    std::unique_ptr<ByteInput> in =
        FileName != nullptr ? OpenRegularInputFile(FileName, how, notRegular) : nullptr;
    if (in == nullptr) {
        Problem = notRegular ? name + " is not a regular file" : "cannot read \"" + name + "\"";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<InputFile>(new InputFile(std::move(in), name, how));
}

long long InputFile::ContentSize()
{
    if (packing_ == Packing::None)
        return RegularFileSize(name_.c_str());
    bool notRegular = false;
    // Counting uses a second input, so in_ and the buffer keep their place.
    std::unique_ptr<ByteInput> again = OpenRegularInputFile(name_.c_str(), packing_, notRegular);
    if (again == nullptr)
        return -1;
    std::vector<char> block(kBlock);
    long long total = 0;
    for (size_t n; (n = again->Read(block.data(), block.size())) > 0;)
        total += static_cast<long long>(n);
    return again->Failed() ? -1 : total;
}

void InputFile::NoteFailure()
{
    failed_ = in_->Oversized()
                  ? OversizedText("\"" + name_ + "\"", *in_)
                  : "cannot read \"" + name_ + "\" (a read error or corrupt compressed data)";
}

bool InputFile::Fill()
{
    if (atEnd_)
        return false;
    // With begin_ 900 and end_ 1000, the 100 unread bytes move to offset 0 and end_ becomes 100.
    // This overwrites what earlier views and Peek pointers refer to.
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    // Still full after the move: without new room the read would ask for zero bytes, and its 0
    // would pass for the end of the file.
    if (end_ == buffer_.size())
        buffer_.resize(buffer_.size() * 2);
    const size_t n = in_->Read(buffer_.data() + end_, buffer_.size() - end_);
    if (n == 0) {
        atEnd_ = true;
        if (in_->Failed())
            NoteFailure();
        return false;
    }
    end_ += n;
    return true;
}

bool InputFile::NextLine(std::string_view &Line)
{
    if (!failed_.empty())
        return false;
    // The last line's "\r" was the final buffered byte, so its "\n" may only arrive now; left in
    // place it would be given as an extra empty line.
    if (skipNewline_) {
        skipNewline_ = false;
        if (begin_ == end_)
            Fill();
        if (begin_ < end_ && buffer_[begin_] == '\n')
            ++begin_;
    }
    size_t scanned = 0; // bytes after begin_ known to hold no line end
    for (;;) {
        const char *start = buffer_.data() + begin_;
        const char *stop = buffer_.data() + end_;
        const char *at = start + scanned;
        while (at < stop && *at != '\n' && *at != '\r')
            ++at;
        if (at < stop) {
            Line = std::string_view(start, static_cast<size_t>(at - start));
            size_t next = static_cast<size_t>(at - buffer_.data()) + 1;
            if (*at == '\r') {
                if (next < end_ && buffer_[next] == '\n')
                    ++next;
                else if (next == end_)
                    skipNewline_ = true;
            }
            begin_ = next;
            ++line_;
            return true;
        }
        // Kept as a count from begin_ because Fill may move the bytes or reallocate the buffer;
        // the next round resumes there instead of rescanning.
        scanned = end_ - begin_;
        if (scanned > kMaxLine) {
            failed_ = "a line longer than " + std::to_string(kMaxLine) + " bytes";
            return false;
        }
        if (!Fill()) {
            // Bytes after the last line end form a line of their own, so "a\nb" gives two. After a
            // failure they are dropped.
            if (!failed_.empty() || begin_ == end_)
                return false;
            Line = std::string_view(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            ++line_;
            return true;
        }
    }
}

size_t InputFile::Read(void *Dst, size_t Size)
{
    skipNewline_ = false;
    auto *dst = static_cast<char *>(Dst);
    const size_t buffered = std::min(Size, end_ - begin_);
    std::memcpy(dst, buffer_.data() + begin_, buffered);
    begin_ += buffered;
    size_t done = buffered;
    // Runs only once the buffer is drained, so reading straight into Dst keeps the byte order.
    while (done < Size && !atEnd_) {
        const size_t n = in_->Read(dst + done, Size - done);
        if (n == 0) {
            atEnd_ = true;
            if (in_->Failed())
                NoteFailure();
        }
        done += n;
    }
    return done;
}

size_t InputFile::Peek(const char *&Data, size_t Size)
{
    // The cap is below kBlock, so Fill can make room by moving bytes and need not grow the buffer.
    Size = std::min<size_t>(Size, 64 * 1024);
    while (end_ - begin_ < Size && Fill()) {
    }
    Data = buffer_.data() + begin_;
    return std::min(Size, end_ - begin_);
}

} // namespace vorn::prsr::formats
