/*
 * Presents a caller's read and write callbacks as a ByteInput and a ByteOutput. Reading takes one
 * character per call and counts it against a limit that ResetCallbackCount restarts between
 * objects; once the input has ended or been refused, it stays so. Writing gathers bytes into a
 * block and hands it over when it is full or flushed, so SetCallbackHandler has to come before the
 * first hand-over, or the writer is given -1. Both setters leave any other kind of stream
 * untouched.
 */
#include "prsr/callback_io.h"

#include <algorithm>
#include <cerrno>
#include <string>

namespace vorn::prsr {

namespace {

class CallbackInput final : public ByteInput {
public:
    explicit CallbackInput(VPStreamReadCharFuncType Reader) : reader_(Reader) {}
    int Get() override
    {
        if (ended_)
            return -1;
        if (count_ >= kCallbackObjectLimit) {
            oversized_ = ended_ = true;
            return -1;
        }
        const int c = reader_();
        if (c == 0) { // the end, or the reader's time-out
            ended_ = true;
            return -1;
        }
        ++count_;
        // A character above 127 may arrive as a negative int; going through char to unsigned char
        // turns -23 into 233, so no character is mistaken for the -1 of the end.
        return static_cast<unsigned char>(static_cast<char>(c));
    }
    size_t Read(void *Dst, size_t Size) override
    {
        auto *dst = static_cast<unsigned char *>(Dst);
        size_t done = 0;
        // The test on done comes first, so no character is taken from the callback and lost once
        // Dst is full.
        for (int c; done < Size && (c = Get()) >= 0; ++done)
            dst[done] = static_cast<unsigned char>(c);
        return done;
    }
    bool Failed() const override { return oversized_; }
    bool Oversized() const override { return oversized_; }
    long long Limit() const override { return kCallbackObjectLimit; }
    void ResetCount()
    {
        count_ = 0;
        if (!oversized_)
            return;
        // What is left of a refused object would be read as garbage.
        ended_ = true;
    }

private:
    VPStreamReadCharFuncType reader_;
    long long count_ = 0;
    bool ended_ = false;
    bool oversized_ = false;
};

class CallbackOutput final : public ByteOutput {
public:
    explicit CallbackOutput(VPStreamWriteBlockFuncType Writer) : writer_(Writer)
    {
        block_.reserve(VP_CALLBACK_BLOCK_SIZE);
    }
    bool Write(const void *Data, size_t Size) override
    {
        const auto *src = static_cast<const char *>(Data);
        constexpr size_t kRoom = VP_CALLBACK_BLOCK_SIZE - 1; // the NUL's place
        while (Size > 0 && !failed_) {
            // block_ is always shorter than kRoom here, because a full block is handed over and
            // cleared at once; take is therefore at least 1 and the loop moves on.
            const size_t take = std::min(Size, kRoom - block_.size());
            block_.append(src, take);
            src += take;
            Size -= take;
            if (block_.size() == kRoom)
                HandOver();
        }
        return !failed_;
    }
    bool Flush() override
    {
        if (!block_.empty())
            HandOver();
        return !failed_;
    }
    bool Finish() override { return Flush(); }
    void MarkFailed(int Errno) override { reason_ = Errno; }
    int Reason() const override { return reason_; }
    void SetHandler(int Handler) { handler_ = Handler; }

private:
    void HandOver()
    {
        // After one failure the writer is not called again; the block is still cleared, so memory
        // does not grow.
        if (!failed_ && !writer_(handler_, block_.c_str(), static_cast<int>(block_.size()))) {
            failed_ = true;
            reason_ = EIO;
        }
        block_.clear();
    }

    VPStreamWriteBlockFuncType writer_;
    std::string block_;
    int handler_ = -1;
    bool failed_ = false;
    int reason_ = 0;
};

} // namespace

std::unique_ptr<ByteInput> InputFromCallback(VPStreamReadCharFuncType Reader)
{
    return std::make_unique<CallbackInput>(Reader);
}

void ResetCallbackCount(ByteInput &In)
{
    if (auto *in = dynamic_cast<CallbackInput *>(&In))
        in->ResetCount();
}

std::unique_ptr<ByteOutput> OutputToCallback(VPStreamWriteBlockFuncType Writer)
{
    return std::make_unique<CallbackOutput>(Writer);
}

void SetCallbackHandler(ByteOutput &Out, int Handler)
{
    if (auto *out = dynamic_cast<CallbackOutput *>(&Out))
        out->SetHandler(Handler);
}

} // namespace vorn::prsr
