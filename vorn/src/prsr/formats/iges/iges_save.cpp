// VPIgesSaveFile: kernel objects walked into IGES entities. Lists become 402
// form 7 groups, models their trimmed surfaces, polygons 106 polylines,
// freeforms without an IGES form their polygons; names go into the entity
// label, and into a 406 form 15 name property when the label cannot hold them.
#include <set>

#include "geom.h"
#include "misc.h"
#include "prsr/formats/format_support.h"
#include "prsr/formats/iges/iges_write_geometry.h"
#include "prsr/read_errors.h"
#include "common/exception_guard.h"

using namespace vorn::prsr;
using namespace vorn::prsr::formats;
using namespace vorn::prsr::formats::iges;

namespace {

// Walks one kernel object tree, turns it into IGES entities and writes them out as a single file.
// ObjectWriter::Write picks a method by object type, calls itself for list members and hands back
// entity numbers, which the enclosing group then stores as its member list. Whatever is pointed at
// therefore has to be added to the shared IgesFileWriter before the entity that points at it.
// SaveIgesFile runs the walk first and produces the file only when the walk has finished, so an
// IgesWriteError leaves no half-written output. The exported entry point keeps exceptions from
// reaching C callers.
constexpr const char *kCaller = "VPIgesSaveFile";
constexpr int kPointType = 116, kGroupType = 402, kGroupForm = 7;
constexpr int kPropertyType = 406, kNameForm = 15;
constexpr int kPolylineForm = 12, kPointsForm = 2;
constexpr size_t kLabelWidth = 8;

// Keeps only a reference to the file writer, which must outlive it. One instance serves one save,
// because skipped_ remembers which types have already been warned about.
class ObjectWriter {
public:
    ObjectWriter(IgesFileWriter &Writer, bool Messages) : writer_(Writer), messages_(Messages) {}

    // Writes Obj and returns the entities that stand for it.
    std::vector<int> Write(const VPObjectStruct *Obj)
    {
        // Whatever the type, the caller gets back at most one number: several parts are wrapped in
        // a group before returning, and an object that yields nothing gives an empty vector.
        std::vector<int> parts;
        switch (Obj->ObjType) {
        case VP_OBJ_POINT:
        case VP_OBJ_CTLPT:
            return {WritePoint(Obj)};
        case VP_OBJ_POLY:
            parts = WritePolys(Obj);
            break;
        case VP_OBJ_CURVE:
            // The label goes on the first curve of the chain, but the name property is written
            // only for a chain of one. With three curves named "rail", the first curve and the
            // group made at the end both get the label "rail"; a longer name would appear only as
            // a property of the group.
            for (const CagdCrvStruct *crv = Obj->U.Crvs; crv != nullptr; crv = crv->Pnext)
                parts.push_back(WriteCurve(writer_, crv, Named(Obj, crv == Obj->U.Crvs),
                                           NameFieldsIfAlone(Obj, crv->Pnext == nullptr &&
                                                                      crv == Obj->U.Crvs)));
            break;
        case VP_OBJ_SURFACE:
            for (const CagdSrfStruct *srf = Obj->U.Srfs; srf != nullptr; srf = srf->Pnext)
                parts.push_back(WriteSurface(writer_, srf, Named(Obj, srf == Obj->U.Srfs),
                                             NameFieldsIfAlone(Obj, srf->Pnext == nullptr &&
                                                                        srf == Obj->U.Srfs)));
            break;
        case VP_OBJ_TRIMSRF:
            for (const TrimSrfStruct *ts = Obj->U.TrimSrfs; ts != nullptr; ts = ts->Pnext)
                parts.push_back(WriteTrimmedSurface(writer_, ts, Named(Obj, ts == Obj->U.TrimSrfs),
                                                    NameFieldsIfAlone(Obj, ts->Pnext == nullptr &&
                                                                               ts == Obj->U.TrimSrfs)));
            break;
        case VP_OBJ_MODEL:
            for (const MdlModelStruct *mdl = Obj->U.Mdls; mdl != nullptr; mdl = mdl->Pnext)
                WriteModel(mdl, parts);
            break;
        case VP_OBJ_LIST_OBJ:
            // The list has no count to loop over here; the first null member ends it.
            for (int i = 0;; ++i) {
                const VPObjectStruct *member = VPListObjectGet(Obj, i);
                if (member == nullptr)
                    break;
                // A nested list comes back as the number of its own group, so the nesting survives
                // in the file. A member that could not be written adds nothing and leaves no gap
                // in the member list.
                const std::vector<int> memberParts = Write(member);
                parts.insert(parts.end(), memberParts.begin(), memberParts.end());
            }
            // A list returns here, ahead of the size test below, so it stays a group even with one
            // member or none.
            return {WriteGroup(Obj, parts)};
        case VP_OBJ_TRIVAR:
        case VP_OBJ_TRISRF:
        case VP_OBJ_MULTIVAR:
        case VP_OBJ_VMODEL:
            // The polylines of all the collected objects go into one flat vector, so that the size
            // test below wraps them in a single group.
            for (const OwnedObject &poly : CollectPolyObjects(Obj, nullptr)) {
                const std::vector<int> polyParts = WritePolys(poly.get());
                parts.insert(parts.end(), polyParts.begin(), polyParts.end());
            }
            break;
        default:
            // The insert comes before the test of messages_, and its second value is true only the
            // first time a type is seen. A list of fifty such objects of one type gives one
            // warning, not fifty.
            if (skipped_.insert(Obj->ObjType).second && messages_)
                VornWarningMsgPrintf("%s: objects of type %s have no IGES form and are not "
                                     "written\n",
                                     kCaller, VPGetObjectTypeAsString(Obj));
            return {};
        }
        // Several entities for one named object: a group carries the name.
        if (parts.size() > 1)
            return {WriteGroup(Obj, parts)};
        // Zero or one entity is left here. Zero happens with an empty chain, or when WritePolys
        // drops rings that are too short.
        return parts;
    }

private:
    // A name fits when it has at most 8 characters, all printable ASCII and none blank: "Part 1"
    // fails for its space and "bracket_7" for its ninth character. Bytes from 0x80 up are refused
    // whether char is signed (negative, so below the blank) or unsigned (above '~'). An empty name
    // passes and leaves the label blank.
    static bool FitsLabel(const std::string &Name)
    {
        if (Name.size() > kLabelWidth)
            return false;
        for (char c : Name)
            if (c <= ' ' || c > '~')
                return false;
        return true;
    }

    // The label of Obj's name on its first (or only) entity.
    static EntityMeta Named(const VPObjectStruct *Obj, bool First)
    {
        EntityMeta meta;
        const std::string name = VPGetObjectName(Obj);
        if (First && FitsLabel(name))
            meta.Label = name;
        return meta;
    }

    // A name property for a name the label cannot hold; the fields that
    // point at it from the owner's parameters.
    std::vector<std::string> NameFields(const VPObjectStruct *Obj)
    {
        // This adds an entity to the file as a side effect, so call it once per owner and before
        // the owner is added: the owner's parameters need the number of the property.
        const std::string name = VPGetObjectName(Obj);
        if (name.empty() || FitsLabel(name))
            return {};
        EntityMeta meta;
        meta.Subordinate = 1;
        const int property = writer_.Add(kPropertyType, kNameForm, {"1", IgesString(name)}, meta);
        // No associativities, then one property and its pointer. IgesReader::PropertyName reads
        // the lists back in this order, so the leading "0" cannot be dropped.
        return {"0", "1", IgesInt(property)};
    }

    std::vector<std::string> NameFieldsIfAlone(const VPObjectStruct *Obj, bool Alone)
    {
        // NameFields must stay inside the chosen branch. Calling it first and discarding the
        // result would leave a 406 property in the file that no entity points at.
        return Alone ? NameFields(Obj) : std::vector<std::string>{};
    }

    int WritePoint(const VPObjectStruct *Obj)
    {
        double xyz[3];
        if (Obj->ObjType == VP_OBJ_POINT) {
            for (int c = 0; c < 3; ++c)
                xyz[c] = Obj->U.Pt[c];
        } else {
            // The coercion takes one pointer per coordinate, so the control point's values are
            // copied into a local array and each pointer is aimed at its own slot. Obj is const
            // and stays untouched.
            double *coords[CAGD_MAX_PT_SIZE];
            double values[CAGD_MAX_PT_SIZE];
            for (int k = 0; k < CAGD_MAX_PT_SIZE; ++k) {
                values[k] = Obj->U.CtlPt.Coords[k];
                coords[k] = &values[k];
            }
            CagdCoerceToE3(xyz, coords, 0, Obj->U.CtlPt.PtType);
        }
        const std::vector<std::string> nameFields = NameFields(Obj);
        // The fourth field holds the place of the display symbol pointer, which PointObject reads
        // before anything else that follows. Without it the name lists would move up by one field.
        std::vector<std::string> fields{IgesReal(xyz[0]), IgesReal(xyz[1]), IgesReal(xyz[2]), "0"};
        fields.insert(fields.end(), nameFields.begin(), nameFields.end());
        return writer_.Add(kPointType, 0, fields, Named(Obj, true));
    }

    std::vector<int> WritePolys(const VPObjectStruct *Obj)
    {
        std::vector<int> parts;
        const bool points = VP_IS_POINTLIST_OBJ(Obj);
        const bool closed = VP_IS_POLYGON_OBJ(Obj) || (Obj->Tags & VP_POLY_TAG_MASK) == VP_POLYSTRIP_OBJ;
        std::vector<double> all;
        std::vector<std::vector<double>> rings;
        for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
            const auto vertices = PolygonVertices(pl);
            // A point list gathers all its vertices in one array, while other kinds start a new
            // ring per polygon. The reference is good for this pass only, since the next
            // emplace_back may move the rings.
            std::vector<double> &coords = points ? all : rings.emplace_back();
            for (const VPVertexStruct *v : vertices)
                coords.insert(coords.end(), v->Coord, v->Coord + 3);
            // Closing repeats the first vertex at the end: a triangle becomes 4 points, or 12
            // numbers.
            if (closed && !vertices.empty())
                coords.insert(coords.end(), vertices.front()->Coord, vertices.front()->Coord + 3);
        }
        if (points) {
            if (!all.empty())
                rings.push_back(std::move(all));
        } else {
            // A polyline needs two points.
            std::erase_if(rings, [](const std::vector<double> &R) { return R.size() < 6; });
        }
        // Counted after the short rings are gone, so a single surviving ring still gets the name.
        // With several rings none is labelled, and the group made by Write carries the name.
        const bool alone = rings.size() == 1;
        for (const std::vector<double> &ring : rings)
            parts.push_back(WritePolyline(writer_, ring, points ? kPointsForm : kPolylineForm,
                                          Named(Obj, alone), NameFieldsIfAlone(Obj, alone)));
        return parts;
    }

    // Rebuilds each face of the model as a temporary trimmed surface: its loops become chains of
    // uv curve copies, joined to a copy of the surface. The faces are written without names.
    // Ownership moves up one level at a time, so a throw at any step frees what has been built so
    // far.
    void WriteModel(const MdlModelStruct *Model, std::vector<int> &Parts)
    {
        for (const MdlTrimSrfStruct *srf = Model->TrimSrfList; srf != nullptr; srf = srf->Pnext) {
            Owned<TrimCrvStruct, TrimCrvFreeList> loops;
            // Points at the Pnext field of the last loop linked in, which appends in order without
            // walking the chain. It stays null, and is not used, until the first loop is stored.
            TrimCrvStruct **loopTail = nullptr;
            for (const MdlLoopStruct *loop = srf->LoopList; loop != nullptr; loop = loop->Pnext) {
                Owned<TrimCrvSegStruct, TrimCrvSegFreeList> segs;
                TrimCrvSegStruct **segTail = nullptr;
                for (const MdlTrimSegRefStruct *ref = loop->SegRefList; ref != nullptr;
                     ref = ref->Pnext) {
                    const MdlTrimSegStruct *seg = ref->TrimSeg;
                    // A seam borders one face twice: its reversed reference
                    // walks the second curve.
                    const bool seam = seg != nullptr && seg->SrfFirst == srf &&
                                      seg->SrfSecond == srf && ref->Reversed;
                    // An edge shared by faces A and B gives A the first curve and B the second,
                    // whichever way it is walked. On a seam both sides are the same face, so the
                    // direction decides: the forward reference takes the first curve, the reversed
                    // one the second.
                    const CagdCrvStruct *uv = seg == nullptr                  ? nullptr
                                              : seg->SrfFirst == srf && !seam ? seg->UVCrvFirst
                                                                              : seg->UVCrvSecond;
                    if (uv == nullptr)
                        throw IgesWriteError{"a model's trimming segment has no uv curve"};
                    // The trimming segment will own and free its curve, so it gets a copy and the
                    // model keeps its own. Reversing also yields a new curve, which makes the two
                    // cases alike for cleanup.
                    CagdCrvStruct *copy = ref->Reversed ? CagdCrvReverse(uv) : CagdCrvCopy(uv);
                    TrimCrvSegStruct *trimSeg = copy != nullptr ? TrimCrvSegNew(copy, nullptr)
                                                                : nullptr;
                    if (trimSeg == nullptr) {
                        // No segment took over the copy, so it has to be freed by hand before the
                        // throw; segments already linked are freed by segs.
                        CagdCrvFree(copy);
                        throw IgesWriteError{"not enough memory"};
                    }
                    if (segs == nullptr)
                        segs.reset(trimSeg);
                    else
                        *segTail = trimSeg;
                    segTail = &trimSeg->Pnext;
                }
                TrimCrvStruct *trimLoop = segs != nullptr ? TrimCrvNew(segs.get()) : nullptr;
                if (trimLoop == nullptr)
                    continue;
                // From here the loop owns its segments. Releasing them before the null test would
                // leak them on the continue, and not releasing them would free them twice.
                segs.release();
                if (loops == nullptr)
                    loops.reset(trimLoop);
                else
                    *loopTail = trimLoop;
                loopTail = &trimLoop->Pnext;
            }
            CagdSrfStruct *surface = CagdSrfCopy(srf->Srf);
            Owned<TrimSrfStruct, TrimSrfFree> trimSrf(
                surface != nullptr ? TrimSrfNew(surface, loops.get(), TRUE) : nullptr);
            if (trimSrf == nullptr) {
                // The surface copy is a raw pointer and needs freeing here, while the loops still
                // belong to their owner and go with the throw. They are released only once the
                // trimmed surface exists.
                CagdSrfFree(surface);
                throw IgesWriteError{"not enough memory"};
            }
            loops.release();
            Parts.push_back(WriteTrimmedSurface(writer_, trimSrf.get(), EntityMeta{}));
        }
    }

    // Writes the member count, the members, then the optional name lists. Members 1 and 5 with a
    // name held by property 9 give the fields 2, 1, 5, 0, 1, 9; a name that fits the label leaves
    // just 2, 1, 5.
    int WriteGroup(const VPObjectStruct *Obj, const std::vector<int> &Members)
    {
        std::vector<std::string> fields{IgesInt(static_cast<long long>(Members.size()))};
        for (int member : Members)
            fields.push_back(IgesInt(member));
        const std::vector<std::string> nameFields = NameFields(Obj);
        fields.insert(fields.end(), nameFields.begin(), nameFields.end());
        return writer_.Add(kGroupType, kGroupForm, fields, Named(Obj, true));
    }

    IgesFileWriter &writer_;
    bool messages_;
    std::set<int> skipped_;
};

// Keeps what follows the last '/': "out/part.igs" gives "part.igs", and a name without a slash
// comes back whole.
std::string BaseName(const char *FileName)
{
    const std::string name = FileName;
    const size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

} // namespace

static VornBType SaveIgesFile(const VPObjectStruct *Obj, VornHmgnMatType Mat,
                              const char *FileName, VornBType Messages)
{
    ClearFileError();
    if (Obj == nullptr || FileName == nullptr) {
        ReportFileError(std::string(kCaller) + ": no object or no file name\n");
        return FALSE;
    }
    // Declared outside the if because Obj points into it for the rest of the function; a narrower
    // scope would leave Obj dangling during the walk.
    OwnedObject transformed;
    if (Mat != nullptr) {
        transformed.reset(GMTransformObject(Obj, Mat));
        if (transformed == nullptr) {
            ReportFileError(std::string(kCaller) + ": " + FileName +
                            ": cannot transform the object\n");
            return FALSE;
        }
        Obj = transformed.get();
    }
    // Lives outside the try block because Finish is called on it after the walk has succeeded.
    IgesFileWriter writer;
    try {
        ObjectWriter objects(writer, Messages != 0);
        objects.Write(Obj);
    } catch (const IgesWriteError &error) {
        ReportFileError(std::string(kCaller) + ": " + FileName + ": cannot write " + error.What +
                        "\n");
        return FALSE;
    }
    if (!WriteWholeFile(FileName, kCaller, writer.Finish(BaseName(FileName))))
        return FALSE;
    if (Messages)
        VornInformationMsgPrintf("%s: wrote \"%s\"\n", kCaller, FileName);
    return TRUE;
}

// Guarded handles failures of the save itself and turns them into FALSE. The function-level catch
// is a second net for whatever gets out of Guarded, since an exception must not unwind into a C
// caller.
extern "C" VornBType VPIgesSaveFile(const VPObjectStruct *Obj, VornHmgnMatType Mat,
                                    const char *FileName, VornBType Messages)
try {
    return Guarded(kCaller, FileName, static_cast<VornBType>(FALSE),
                   [&] { return SaveIgesFile(Obj, Mat, FileName, Messages); });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
