// Free-format parameter data: fields split at the parameter delimiter up to
// the record delimiter (both from the Global section), Hollerith strings
// ("5HHello") read by their count, blank fields meaning the default.
#ifndef VORN_PRSR_FORMATS_IGES_IGES_PARAMS_H
#define VORN_PRSR_FORMATS_IGES_IGES_PARAMS_H

#include <cstddef>
#include <string>
#include <vector>

namespace vorn::prsr::formats::iges {

struct ParamField {
    std::string Text; // trimmed; the characters of a Hollerith string
    bool IsString = false;
    int Line = 0;
};

// Where a block of parameter text came from: the text is the concatenation
// of records of Width columns each; record k lies on physical line Lines[k].
struct TextOrigin {
    const std::vector<int> *Lines = nullptr;
    size_t FirstRecord = 0;
    size_t Width = 64;
    int LineAt(size_t Offset) const;
};

// Splits Text at Delimiter up to the first Terminator outside a string.
std::vector<ParamField> SplitParams(const std::string &Text, char Delimiter, char Terminator,
                                    const TextOrigin &Origin);

// Reads fields in order, failing with the field's line on a wrong kind or a
// missing field.
class ParamCursor {
public:
    ParamCursor(const std::vector<ParamField> &Fields, std::string Where, size_t First = 0)
        : fields_(Fields), where_(std::move(Where)), next_(First)
    {
    }

    bool AtEnd() const { return next_ >= fields_.size(); }
    size_t Position() const { return next_; }
    size_t Left() const { return next_ < fields_.size() ? fields_.size() - next_ : 0; }
    int Line() const;
    // Fails unless Count more fields follow (counts from the file are checked
    // with this before anything is allocated by them).
    void Need(long long Count, const std::string &What) const;

    long long Int(const char *What);
    // The next field, taken whatever it holds; true when it is an integer.
    bool TryInt(long long &Value);
    // Passes over the next field, whatever it holds.
    void TryIgnore() { Take("a field"); }
    double Real(const char *What);
    // A directory pointer, 0 meaning none; range checked by the caller.
    long long Pointer(const char *What) { return Int(What); }
    std::string String(const char *What);
    // An optional trailing real: Default when the fields end here.
    double RealOr(double Default, const char *What) { return AtEnd() ? Default : Real(What); }
    long long IntOr(long long Default, const char *What) { return AtEnd() ? Default : Int(What); }

    [[noreturn]] void Fail(const std::string &What) const;

private:
    const ParamField &Take(const char *What);

    const std::vector<ParamField> &fields_;
    std::string where_;
    size_t next_;
};

// A real in IGES notation ("1.", ".5", "-2.5D-3", "+1E4"); false when Text is not one.
bool ParseIgesReal(const std::string &Text, double &Value);

} // namespace vorn::prsr::formats::iges

#endif
