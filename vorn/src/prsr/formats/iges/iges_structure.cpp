// Structure entities: 116 point, 402 groups (forms 1, 7, 14, 15), 308/408
// subfigures placed as lists, 412/414 arrays of copies, a 142 curve on a
// surface standing alone, and names from 406 form 15 properties.
#include <array>
#include <cmath>

#include "geom.h"
#include "prsr/formats/iges/iges_reader.h"

namespace vorn::prsr::formats::iges {

namespace {

// Builds kernel objects from points, groups, subfigure instances, arrays and lone curves on
// surfaces, and looks up names in the property pointers behind an entity's own fields. The methods
// read through a ParamCursor that moves forward with each call, so the order of the reads is the
// field order of the entity and cannot be rearranged. Pointers pass through Resolve to become
// entry indices, AddMember collects the objects they stand for, and ListOf joins them. In
// instances and arrays, the placement given by the parameters comes first and the entity's own
// transformation after it. Malformed fields raise IgesError, which NameFrom alone catches here.
constexpr int kPropertyType = 406;
constexpr int kNameForm = 15;
constexpr int kSubfigureDefinitionType = 308;

} // namespace

OwnedObject IgesReader::PointObject(int Index, ParamCursor &P)
{
    P.Need(3, "a point");
    double xyz[3];
    for (double &c : xyz)
        c = P.Real("a point coordinate");
    // The symbol is not used, but reading its pointer moves the cursor past the point's own
    // fields, to where PropertyName expects to start.
    if (!P.AtEnd())
        P.Pointer("the display symbol pointer");
    Mat4 m;
    // The matrix is applied to the coordinates before the object is made; without a transformation
    // they go in as read.
    if (Transform(Index, m)) {
        VornHmgnMatType mat;
        ToKernelMatrix(m, mat);
        MatMultPtby4by4(xyz, xyz, mat);
    }
    OwnedObject obj(VPGenPTObject(&xyz[0], &xyz[1], &xyz[2]));
    if (obj == nullptr)
        FailAt(0, "not enough memory for a point");
    return obj;
}

OwnedObject IgesReader::GroupObject(int Index, ParamCursor &P)
{
    const long long count = P.Int("the member count");
    // A negative count is refused before it reaches Need or the loop, which would otherwise simply
    // run zero times and give an empty group.
    if (count < 0)
        P.Fail("invalid member count " + std::to_string(count));
    P.Need(count, "the member list");
    // The whole pointer list is read before any member is built, so a bad pointer at its end fails
    // the group before work is spent on the members.
    std::vector<int> members;
    for (long long k = 0; k < count; ++k)
        members.push_back(Resolve(P.Pointer("a member pointer"), P));
    std::vector<OwnedObject> objects;
    for (int member : members)
        AddMember(member, objects);
    OwnedObject list = ListOf(objects, "");
    Place(Index, list.get());
    return list;
}

OwnedObject IgesReader::InstanceObject(int Index, ParamCursor &P)
{
    // Only the definition pointer is required. The fields after it have defaults: no translation
    // and a scale of 1.
    P.Need(1, "a subfigure instance");
    const int definition = Resolve(P.Pointer("the subfigure definition pointer"), P);
    const double x = P.RealOr(0.0, "the X translation");
    const double y = P.RealOr(0.0, "the Y translation");
    const double z = P.RealOr(0.0, "the Z translation");
    double scale = P.RealOr(1.0, "the scale");
    if (scale == 0.0)
        scale = 1.0; // a blank scale field means the default
    // The type is checked before the definition's parameters are read, since the reads below
    // assume the field layout of a 308.
    if (Entry(definition).Type != kSubfigureDefinitionType)
        P.Fail(Where(definition) + " is not a subfigure definition (308)");
    std::vector<OwnedObject> objects;
    std::string name;
    {
        // The visit spans reading the definition and building its members, and it is over before
        // the instance is placed.
        Visit visit(*this, definition);
        ParamCursor d = Params(definition);
        // The depth is not used, but it has to be read to reach the name.
        d.Int("the subfigure depth");
        name = d.String("the subfigure name");
        const long long count = d.Int("the member count");
        if (count < 0)
            d.Fail("invalid member count " + std::to_string(count));
        d.Need(count, "the member list");
        std::vector<int> members;
        for (long long k = 0; k < count; ++k)
            members.push_back(Resolve(d.Pointer("a member pointer"), d));
        for (int member : members)
            AddMember(member, objects);
        Mat4 own;
        // The definition's own transformation moves the members first, so the instance's scale and
        // translation act on the result.
        if (Transform(definition, own)) {
            VornHmgnMatType mat;
            ToKernelMatrix(own, mat);
            for (OwnedObject &obj : objects)
                GMTransformObjectInPlace(obj.get(), mat);
        }
    }
    OwnedObject list = ListOf(objects, name);
    // The instance scales about the origin and translates, then its own
    // transformation applies.
    VornHmgnMatType place, trans;
    // The left factor of each product acts first. With scale 2 and translation (10, 0, 0) the
    // point (1, 0, 0) lands at 12; the opposite order would scale the translation too and give 22.
    MatGenMatUnifScale(scale, place);
    MatGenMatTrans(x, y, z, trans);
    MatMultTwo4by4(place, place, trans);
    Mat4 own;
    if (Transform(Index, own)) {
        VornHmgnMatType mat;
        ToKernelMatrix(own, mat);
        MatMultTwo4by4(place, place, mat);
    }
    GMTransformObjectInPlace(list.get(), place);
    return list;
}

OwnedObject IgesReader::ArrayInstanceObject(int Index, ParamCursor &P)
{
    const bool rectangular = Entry(Index).Type == kIgesRectangularArray;
    // The minimum covers the fields read without a default below: base, scale, corner, two counts,
    // two spacings and the angle make 10; base, count, centre, radius and two angles make 8.
    P.Need(rectangular ? 10 : 8, "an array instance");
    const int base = Resolve(P.Pointer("the base entity pointer"), P);
    // Copies of the base entity at each position of the array: scaled about
    // the origin (rectangular arrays only), then moved to the position.
    std::vector<std::array<double, 3>> positions;
    double scale = 1.0;
    long long count = 0;
    if (rectangular) {
        scale = P.Real("the scale");
        if (scale == 0.0)
            scale = 1.0;
        const double x = P.Real("the X corner"), y = P.Real("the Y corner"),
                     z = P.Real("the Z corner");
        const long long columns = P.Int("the column count"), rows = P.Int("the row count");
        const double dx = P.Real("the column spacing"), dy = P.Real("the row spacing");
        const double angle = P.Real("the rotation angle");
        if (columns < 1 || rows < 1 || columns * rows > 100000)
            P.Fail("invalid array of " + std::to_string(columns) + " x " + std::to_string(rows));
        const double c = std::cos(angle), s = std::sin(angle);
        // Columns run fastest, and this order sets the position numbers used by the list further
        // down: with 3 columns, position 4 is the first one of the second row.
        for (long long r = 0; r < rows; ++r)
            for (long long k = 0; k < columns; ++k) {
                // The grid offset is turned about the corner. For k = 1, r = 0, dx = 10 and a
                // quarter turn, the position is (x, y + 10).
                const double u = k * dx, v = r * dy;
                positions.push_back({x + u * c - v * s, y + u * s + v * c, z});
            }
    } else {
        count = P.Int("the location count");
        const double x = P.Real("the X centre"), y = P.Real("the Y centre"),
                     z = P.Real("the Z centre");
        const double radius = P.Real("the radius");
        const double start = P.Real("the start angle"), delta = P.Real("the angle step");
        // The range is checked before the loop, so a corrupt count cannot grow the position list
        // past 100000.
        if (count < 1 || count > 100000)
            P.Fail("invalid location count " + std::to_string(count));
        for (long long n = 0; n < count; ++n)
            positions.push_back({x + radius * std::cos(start + n * delta),
                                 y + radius * std::sin(start + n * delta), z});
    }
    // The positions listed are the only ones drawn (flag 0) or the ones left
    // out (flag 1); none listed draws them all.
    const long long listed = P.IntOr(0, "the listed position count");
    const long long flag = P.IntOr(0, "the display flag");
    // Starts with the opposite of what a listed position gets. For 4 positions with number 2
    // listed, flag 0 ends as 0 1 0 0 and flag 1 as 1 0 1 1.
    std::vector<char> drawn(positions.size(), listed > 0 && flag == 0 ? 0 : 1);
    if (listed > 0) {
        P.Need(listed, "the position list");
        for (long long k = 0; k < listed; ++k) {
            const long long at = P.Int("a position number");
            // Position numbers count from 1, and those outside the array are ignored rather than
            // failing the file. A number listed twice just sets the same value again.
            if (at >= 1 && at <= static_cast<long long>(positions.size()))
                drawn[static_cast<size_t>(at - 1)] = flag == 0 ? 1 : 0;
        }
    }
    std::vector<OwnedObject> base_objects;
    // The base is built once and then copied for each drawn position. If it yields no object,
    // there is no array either.
    AddMember(base, base_objects);
    if (base_objects.empty())
        return nullptr;
    OwnedObject original = base_objects.size() == 1 ? std::move(base_objects.front())
                                                    : ListOf(base_objects, "");
    std::vector<OwnedObject> copies;
    for (size_t i = 0; i < positions.size(); ++i) {
        if (!drawn[i])
            continue;
        // The matrix is rebuilt for each copy because the products below overwrite it. It holds no
        // rotation of its own, so copies in a circular array keep the orientation of the base
        // instead of turning with the angle.
        VornHmgnMatType place, trans;
        MatGenMatUnifScale(scale, place);
        MatGenMatTrans(positions[i][0], positions[i][1], positions[i][2], trans);
        MatMultTwo4by4(place, place, trans);
        Mat4 own;
        if (Transform(Index, own)) {
            VornHmgnMatType mat;
            ToKernelMatrix(own, mat);
            MatMultTwo4by4(place, place, mat);
        }
        // Each copy is taken from the unplaced original; moving the original itself would add one
        // placement on top of another.
        OwnedObject copy(VPCopyObject(nullptr, original.get(), TRUE));
        if (copy == nullptr)
            FailAt(0, "not enough memory for an array copy");
        GMTransformObjectInPlace(copy.get(), place);
        copies.push_back(std::move(copy));
    }
    return ListOf(copies, "");
}

OwnedObject IgesReader::CurveOnSurfaceObject(int Index, ParamCursor &P)
{
    // Standing on its own, a curve on a surface is drawn by its model-space
    // curve.
    P.Need(5, "a curve on a surface");
    P.Int("the creation type");
    // The index is dropped: resolving the pointer serves only to check it, as the surface plays no
    // part in the result.
    Resolve(P.Pointer("the surface pointer"), P);
    P.Pointer("the parameter curve pointer");
    const long long model = P.Pointer("the model curve pointer");
    P.Int("the preferred representation");
    // A zero pointer means that no model-space curve was given. That is noted and yields no
    // object, so it does not end the reading as a malformed field would.
    if (model == 0) {
        NoteUnsupported(Index, "a curve on a surface without its model-space curve");
        return nullptr;
    }
    OwnedCrv crv = Curve(Resolve(model, P));
    if (crv == nullptr)
        return nullptr;
    OwnedObject obj(VPGenCRVObject(crv.release()));
    Mat4 own;
    if (Transform(Index, own)) {
        VornHmgnMatType mat;
        ToKernelMatrix(own, mat);
        GMTransformObjectInPlace(obj.get(), mat);
    }
    return obj;
}

std::string IgesReader::NameFrom(int Index, ParamCursor &After)
{
    // The name is a nicety: trailing fields that do not read as pointer
    // lists give no name rather than a failed file.
    try {
        // Only IgesError is turned into an empty name; other exceptions, such as running out of
        // memory, still pass through.
        return PropertyName(Index, After);
    } catch (const IgesError &) {
        return "";
    }
}

// Steps over the associativities and returns the name from the first usable name property. The
// fields 0, 1, 9 mean no associativities and one property at pointer 9, which is the form that
// ObjectWriter::NameFields writes.
std::string IgesReader::PropertyName(int Index, ParamCursor &After)
{
    if (After.AtEnd())
        return "";
    // The optional pointer lists that follow every entity's own parameters:
    // associativities, then properties.
    const long long associations = After.Int("the associativity count");
    After.Need(associations, "the associativity pointers");
    // These pointers are read but not resolved; they only stand between the cursor and the
    // property count.
    for (long long k = 0; k < associations; ++k)
        After.Pointer("an associativity pointer");
    if (After.AtEnd())
        return "";
    const long long properties = After.Int("the property count");
    After.Need(properties, "the property pointers");
    for (long long k = 0; k < properties; ++k) {
        const int property = Resolve(After.Pointer("a property pointer"), After);
        // Other kinds of property are passed over, and so is a pointer back to the entity itself.
        if (property == Index || Entry(property).Type != kPropertyType ||
            Entry(property).Form != kNameForm)
            continue;
        ParamCursor p = Params(property);
        // A name property that declares no values is skipped, and the search goes on with the next
        // pointer.
        if (p.Int("the property value count") >= 1)
            return p.String("the name");
    }
    return "";
}

} // namespace vorn::prsr::formats::iges
