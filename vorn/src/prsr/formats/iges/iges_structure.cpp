// Structure entities: 116 point, 402 groups (forms 1, 7, 14, 15), 308/408
// subfigures placed as lists, and names from 406 form 15 properties.
#include "geom.h"
#include "prsr/formats/iges/iges_reader.h"

namespace vorn::prsr::formats::iges {

namespace {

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
    if (!P.AtEnd())
        P.Pointer("the display symbol pointer");
    Mat4 m;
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
    if (count < 0)
        P.Fail("invalid member count " + std::to_string(count));
    P.Need(count, "the member list");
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
    P.Need(1, "a subfigure instance");
    const int definition = Resolve(P.Pointer("the subfigure definition pointer"), P);
    const double x = P.RealOr(0.0, "the X translation");
    const double y = P.RealOr(0.0, "the Y translation");
    const double z = P.RealOr(0.0, "the Z translation");
    double scale = P.RealOr(1.0, "the scale");
    if (scale == 0.0)
        scale = 1.0; // a blank scale field means the default
    if (Entry(definition).Type != kSubfigureDefinitionType)
        P.Fail(Where(definition) + " is not a subfigure definition (308)");
    std::vector<OwnedObject> objects;
    std::string name;
    {
        Visit visit(*this, definition);
        ParamCursor d = Params(definition);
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

std::string IgesReader::NameFrom(int Index, ParamCursor &After)
{
    // The name is a nicety: trailing fields that do not read as pointer
    // lists give no name rather than a failed file.
    try {
        return PropertyName(Index, After);
    } catch (const IgesError &) {
        return "";
    }
}

std::string IgesReader::PropertyName(int Index, ParamCursor &After)
{
    if (After.AtEnd())
        return "";
    // The optional pointer lists that follow every entity's own parameters:
    // associativities, then properties.
    const long long associations = After.Int("the associativity count");
    After.Need(associations, "the associativity pointers");
    for (long long k = 0; k < associations; ++k)
        After.Pointer("an associativity pointer");
    if (After.AtEnd())
        return "";
    const long long properties = After.Int("the property count");
    After.Need(properties, "the property pointers");
    for (long long k = 0; k < properties; ++k) {
        const int property = Resolve(After.Pointer("a property pointer"), After);
        if (property == Index || Entry(property).Type != kPropertyType ||
            Entry(property).Form != kNameForm)
            continue;
        ParamCursor p = Params(property);
        if (p.Int("the property value count") >= 1)
            return p.String("the name");
    }
    return "";
}

} // namespace vorn::prsr::formats::iges
