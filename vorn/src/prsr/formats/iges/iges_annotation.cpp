// Annotation read as geometry: a 212 general note becomes the outlines of
// its strings, set in the font the kernel's text layer finds, placed at each
// string's start point, turned by its angle and scaled to its height.
#include <cmath>
#include <string>
#include <vector>

#include "geom.h"
#include "misc.h"
#include "prsr/formats/iges/iges_reader.h"
#include "user.h"

namespace vorn::prsr::formats::iges {

namespace {

// Lays out the strings of a general note one by one at the origin, then turns and moves them to
// their start points and gathers them in one list. A string that the text layer cannot set is
// reported and left out, while a malformed field fails the entity. The note's own transformation
// is applied last, to the whole list.
constexpr const char *kNoteFont = "Liberation Sans";
constexpr double kOutlineTolerance = 0.005;

} // namespace

OwnedObject IgesReader::GeneralNoteObject(int Index, ParamCursor &P)
{
    const long long strings = P.Int("the string count");
    if (strings < 1 || strings > 10000)
        P.Fail("invalid string count " + std::to_string(strings));
    std::vector<OwnedObject> texts;
    for (long long k = 0; k < strings; ++k) {
        // Twelve fields make up a string. Those with no use here are still read, since the cursor
        // must end on the next string's first field.
        P.Need(12, "a note string");
        P.Int("the character count");
        P.Real("the box width");
        const double height = P.Real("the box height");
        P.Int("the font code");
        P.Real("the slant angle");
        const double angle = P.Real("the rotation angle");
        P.Int("the mirror flag");
        P.Int("the orientation flag");
        const double x = P.Real("the start X"), y = P.Real("the start Y"),
                     z = P.Real("the start Z");
        const std::string text = P.String("the note text");
        if (text.empty())
            continue;
        wchar_t *wide = VornAscii2WChar(text.c_str());
        const double setup[2] = {0.0, 0.0};
        VPObjectStruct *outlines = nullptr;
        char *error = nullptr;
        const bool set = wide != nullptr &&
                         UserFontConvertTextToGeom(wide, kNoteFont, 0, height > 0 ? height : 1.0,
                                                   0.0, 0, setup, kOutlineTolerance, 2, FALSE,
                                                   nullptr, &outlines, &error) != 0;
        // Freed before the result is tested, so that both outcomes release it.
        VornFree(wide);
        if (!set) {
            Note(Where(Index) + ": general note \"" + text + "\" is kept as no geometry (" +
                 (error != nullptr ? error : "no font") + ")");
            VornFree(error);
            continue;
        }
        VornFree(error); // a substitute face's warning
        VornHmgnMatType place, turn;
        MatGenMatRotZ1(angle, turn);
        MatGenMatTrans(x, y, z, place);
        // The turn comes first, then the move. With a quarter turn and start point (10, 5), an
        // outline point (2, 0) goes to (0, 2) and then to (10, 7); the other order would swing the
        // start point about the origin.
        MatMultTwo4by4(place, turn, place);
        GMTransformObjectInPlace(outlines, place);
        texts.emplace_back(outlines);
    }
    // Empty strings and strings without outlines add nothing, so a note can end up with no object
    // at all.
    if (texts.empty())
        return nullptr;
    OwnedObject notes = ListOf(texts, "");
    Mat4 own;
    if (Transform(Index, own)) {
        VornHmgnMatType mat;
        ToKernelMatrix(own, mat);
        GMTransformObjectInPlace(notes.get(), mat);
    }
    return notes;
}

} // namespace vorn::prsr::formats::iges
