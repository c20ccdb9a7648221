// The reader's core: parameter access, pointers, transformations, the
// dispatch over entity types and the choice of what stands on its own.
#include "prsr/formats/iges/iges_reader.h"

#include <algorithm>
#include <map>

#include "geom.h"
#include "misc.h"

namespace vorn::prsr::formats::iges {

namespace {

// Turns directory entries into kernel objects on demand. ReadAll first marks what groups,
// subfigure definitions and boundary representations list, then hands the entries that stand alone
// to AddMember and Object, which pick Curve, Surface or a family builder by type. Builders take
// their fields from Params and their placement from Transform; both cache by entry index, so
// shared entities are split or composed once. Visit guards the nested builds against cycles and
// runaway repetition. The consulted and skipped marks left behind feed SkippedSummary, which
// therefore has to run after ReadAll.
constexpr int kMaxDepth = 200;
constexpr int kTransformType = 124;
constexpr int kGroupType = 402;
constexpr int kSubfigureDefinitionType = 308;
constexpr int kSubfigureInstanceType = 408;
constexpr int kSolidType = 186;
constexpr int kShellType = 514;
constexpr int kFaceType = 510;

// A 402 entity counts as a group in these forms alone. In other forms Object returns null without
// a note and ReadAll passes it by.
bool IsGroupForm(int Form)
{
    return Form == 1 || Form == 7 || Form == 14 || Form == 15;
}

// Entities that carry no geometry of their own and are read only through
// the entities that point at them.
bool IsStructureOnly(int Type)
{
    // ReadAll uses this list to keep entities out of the top level and SkippedSummary uses it to
    // count unread ones. 142 is listed although Object can build it, so ReadAll makes its own
    // exception for an independent one.
    switch (Type) {
    case 0:   // null entity
    case 124: // transformation matrix
    case 123: // direction: part of an analytic surface
    case 141: // boundary: part of a bounded surface
    case 142: // curve on a surface: part of a trimmed surface
    case 308: // subfigure definition: placed by 408
    case 314: // colour
    case 406: // property
    case 502: // vertex list, edge list, loop: parts of faces
    case 504:
    case 508:
        return true;
    default:
        return false;
    }
}

} // namespace

// The tests come before the marks: when one throws, the object was never constructed and its
// destructor does not run, so depth_ and active_ must still be untouched. visits_ is a running
// total that is not given back.
IgesReader::Visit::Visit(IgesReader &Reader, int Index) : reader_(Reader), index_(Index)
{
    const DirectoryEntry &entry = reader_.Entry(Index);
    if (reader_.active_[static_cast<size_t>(Index)])
        FailAt(entry.Line, reader_.Where(Index) + " refers to itself");
    // Depth alone does not bound the work: twenty levels that each refer twice to the next ask for
    // about a million builds without any cycle. The floor of 1000000 holds up to 125000 entries;
    // 200000 entries raise the budget to 1600000.
    const long long budget = std::max<long long>(
        1000000, 8 * static_cast<long long>(reader_.sections_.Entries.size()));
    if (reader_.depth_ >= kMaxDepth || ++reader_.visits_ > budget)
        FailAt(entry.Line, reader_.Where(Index) + ": references nest too deep or repeat too often");
    ++reader_.depth_;
    reader_.active_[static_cast<size_t>(Index)] = 1;
}

// Runs during exception unwinding as well, so a builder that throws leaves the mark cleared and
// the depth in step.
IgesReader::Visit::~Visit()
{
    reader_.active_[static_cast<size_t>(index_)] = 0;
    --reader_.depth_;
}

void ToKernelMatrix(const Mat4 &M, VornHmgnMatType Mat)
{
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 4; ++j)
            Mat[i][j] = M[i][j];
}

void TransformCurve(CagdCrvStruct *Crv, const Mat4 &M)
{
    VornHmgnMatType mat;
    ToKernelMatrix(M, mat);
    CagdCrvMatTransform(Crv, mat);
}

// Sections is kept by reference and must outlive the reader, while the global data and the options
// are copied. The per-entity vectors get one slot for each directory entry and are indexed by
// entry index, not by directory sequence number.
IgesReader::IgesReader(const IgesSections &Sections, const GlobalInfo &Global,
                       const LoadOptions &Options, std::string FileName)
    : sections_(Sections), global_(Global), options_(Options), fileName_(std::move(FileName)),
      params_(Sections.Entries.size()), matrices_(Sections.Entries.size()),
      active_(Sections.Entries.size(), 0), consulted_(Sections.Entries.size(), 0),
      skipped_(Sections.Entries.size(), 0)
{
}

// Sequence is the number of the entry's first directory record, two records to an entry, so index
// 6 reads as D13.
std::string IgesReader::Where(int Index) const
{
    return "entity " + std::to_string(Entry(Index).Type) + " at D" +
           std::to_string(Entry(Index).Sequence);
}

void IgesReader::Note(const std::string &Message) const
{
    if (options_.Messages)
        VornWarningMsg(("VPIgesLoadFile: " + fileName_ + ": " + Message + "\n").c_str());
}

// The skipped mark is set before the early return: each entity counts in the summary, although the
// message appears once per type. The first Why given for a type is thus the one that gets printed.
void IgesReader::NoteUnsupported(int Index, const char *Why)
{
    skipped_[static_cast<size_t>(Index)] = 1;
    const int type = Entry(Index).Type;
    if (!unsupported_.insert(type).second)
        return;
    Note(Why != nullptr ? Where(Index) + ": " + Why + ", skipped"
                        : "entity type " + std::to_string(type) + " is not supported, skipped");
}

// Each call starts a fresh cursor over the cached fields, so two readers of one entity do not
// disturb each other's position. The call also marks the entity as consulted, which SkippedSummary
// takes to mean that it was read.
ParamCursor IgesReader::Params(int Index)
{
    const DirectoryEntry &entry = Entry(Index);
    consulted_[static_cast<size_t>(Index)] = 1;
    auto &cached = params_[static_cast<size_t>(Index)];
    if (cached == nullptr) {
        // ParamStart counts from 1: P5 with 2 records reads indexes 4 and 5.
        const size_t first = static_cast<size_t>(entry.ParamStart) - 1;
        std::string text;
        text.reserve(static_cast<size_t>(entry.ParamLineCount) * 64);
        for (size_t k = first; k < first + static_cast<size_t>(entry.ParamLineCount); ++k) {
            // Each parameter record names the directory entry it belongs to. Comparing the two
            // catches a wrong start or count before another entity's text is joined to this one.
            if (sections_.ParamBackPointer[k] != entry.Sequence)
                FailAt(sections_.ParamLines[k],
                       "parameter record belongs to D" +
                           std::to_string(sections_.ParamBackPointer[k]) + ", not to " +
                           Where(Index));
            text += sections_.ParamData[k];
        }
        // The pieces joined above are 64 characters each, so offset 130 in the text lies in record
        // first + 2. The origin carries the numbers needed to trace a field back to its file line.
        const TextOrigin origin{&sections_.ParamLines, first, 64};
        cached = std::make_unique<std::vector<ParamField>>(
            SplitParams(text, global_.Delimiter, global_.Terminator, origin));
    }
    ParamCursor cursor(*cached, Where(Index));
    // The first field repeats the entity type. Reading it here checks it and also leaves the
    // cursor on the first real parameter, where the builders expect it.
    if (cursor.Int("the entity type") != entry.Type)
        FailAt(cached->front().Line, "the parameters of " + Where(Index) +
                                         " start with another entity type \"" +
                                         cached->front().Text + "\"");
    return cursor;
}

int IgesReader::Resolve(long long Pointer, const ParamCursor &At) const
{
    const int index = EntryIndex(sections_, Pointer);
    if (index < 0)
        At.Fail("pointer " + std::to_string(Pointer) + " names no directory entry");
    return index;
}

// Result is left alone when the answer is false, so callers may use it only after true. A pointer
// of 0 means no transformation; ParseEntry has already refused negative ones.
bool IgesReader::Transform(int Index, Mat4 &Result)
{
    const DirectoryEntry &entry = Entry(Index);
    if (entry.Transform == 0)
        return false;
    const int matrixIndex = EntryIndex(sections_, entry.Transform);
    if (matrixIndex < 0 || Entry(matrixIndex).Type != kTransformType)
        FailAt(entry.Line, Where(Index) + ": transformation pointer " +
                               std::to_string(entry.Transform) + " does not name a 124 entity");
    // The reference stays good through the recursive call below because matrices_ is never resized
    // after construction.
    auto &cached = matrices_[static_cast<size_t>(matrixIndex)];
    if (!cached) {
        // The slot stays empty until the whole chain is composed, so a chain that leads back to
        // this matrix comes here again and fails in Visit instead of recursing without end.
        Visit visit(*this, matrixIndex);
        ParamCursor p = Params(matrixIndex);
        p.Need(12, "a transformation matrix");
        // x' = R x + T in the file; the kernel multiplies row vectors, so R
        // goes in transposed and T in the last row.
        Mat4 m{};
        // Each file row holds three rotation entries and then its translation. The second field
        // (row 0, col 1) goes to m[1][0], the fourth to m[3][0].
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col)
                m[static_cast<size_t>(col)][static_cast<size_t>(row)] = p.Real("a rotation entry");
            m[3][static_cast<size_t>(row)] = p.Real("a translation entry");
        }
        // With the zeros from the initialiser this makes the last column 0, 0, 0, 1, so points
        // stay points.
        m[3][3] = 1.0;
        Mat4 outer;
        // The matrix's own transformation applies after it.
        if (Transform(matrixIndex, outer)) {
            // The sum needs a zeroed start. With row vectors, m times outer applies m first: a
            // shift by 1 in x under an outer quarter turn about z takes the origin to y = 1, where
            // the other order would leave it at x = 1.
            Mat4 product{};
            for (size_t i = 0; i < 4; ++i)
                for (size_t j = 0; j < 4; ++j)
                    for (size_t k = 0; k < 4; ++k)
                        product[i][j] += m[i][k] * outer[k][j];
            m = product;
        }
        cached = m;
    }
    Result = *cached;
    return true;
}

// Works in place, so a second call for the same object would move it twice. Curve and Surface
// apply the transformation themselves, and their results must not be placed again for the same
// entity.
void IgesReader::Place(int Index, VPObjectStruct *Obj)
{
    Mat4 m;
    if (Obj == nullptr || !Transform(Index, m))
        return;
    VornHmgnMatType mat;
    ToKernelMatrix(m, mat);
    GMTransformObjectInPlace(Obj, mat);
}

void IgesReader::Place(int Index, TrimSrfStruct *TrimSrf)
{
    Mat4 m;
    if (TrimSrf == nullptr || !Transform(Index, m))
        return;
    VornHmgnMatType mat;
    ToKernelMatrix(m, mat);
    TrimSrfMatTransform(TrimSrf, mat);
}

// The Visit lives until the curve is finished, so whatever the builder reads through other
// entities is covered by the cycle check. A null result means that the type is not handled or that
// the builder gave nothing.
OwnedCrv IgesReader::Curve(int Index, std::string *Name)
{
    Visit visit(*this, Index);
    const int type = Entry(Index).Type;
    if (type != 100 && type != 102 && type != 104 && type != 106 && type != 110 && type != 112 &&
        type != 126 && type != 130) {
        // Decided before Params is called, so the parameters of a type that is not handled are not
        // split and cannot fail here.
        NoteUnsupported(Index);
        return nullptr;
    }
    ParamCursor p = Params(Index);
    OwnedCrv crv;
    switch (type) {
    case 100: crv = CircularArc(p); break;
    case 102: crv = Composite(p); break;
    case 104: crv = ConicArc(Index, p); break;
    case 106: crv = CopiousAsCurve(Index, p); break;
    case 110: crv = Line(p); break;
    case 112: crv = ParametricSplineCurve(p); break;
    case 130: crv = OffsetCurve(Index, p); break;
    default: crv = SplineCurve(p); break;
    }
    if (crv == nullptr)
        return nullptr;
    // Has to follow the builder: the name is looked for from where the cursor stands, which is
    // behind the entity's own fields only after the builder has read them.
    if (Name != nullptr)
        *Name = NameFrom(Index, p);
    Mat4 m;
    if (Transform(Index, m))
        TransformCurve(crv.get(), m);
    return crv;
}

// Follows the same steps as Curve: type check, builder, name, then the entity's own
// transformation.
OwnedSrf IgesReader::Surface(int Index, std::string *Name, NativeMap *Map)
{
    Visit visit(*this, Index);
    const int type = Entry(Index).Type;
    // Cleared first so that a caller never sees a stale map after an early return. Types 114 and
    // 128 do not receive Map, so theirs stays empty, which stands for identical parameters.
    if (Map != nullptr)
        *Map = nullptr;
    if (type != 114 && type != 118 && type != 120 && type != 122 && type != 128 && type != 140) {
        // These types can be built when a face supplies their extent, so the message says why this
        // use is refused rather than calling the type unsupported.
        if (IsAnalyticSurface(Index))
            NoteUnsupported(Index, "an unbounded surface outside a face");
        else
            NoteUnsupported(Index);
        return nullptr;
    }
    ParamCursor p = Params(Index);
    OwnedSrf srf;
    switch (type) {
    case 114: srf = ParametricSplineSurface(p); break;
    case 118: srf = RuledSurface(Index, p, Map); break;
    case 120: srf = RevolvedSurface(Index, p, Map); break;
    case 122: srf = TabulatedCylinder(Index, p, Map); break;
    case 140: srf = OffsetSurface(Index, p, Map); break;
    default: srf = SplineSurface(p); break;
    }
    if (srf == nullptr)
        return nullptr;
    if (Name != nullptr)
        *Name = NameFrom(Index, p);
    Mat4 m;
    if (Transform(Index, m)) {
        VornHmgnMatType mat;
        ToKernelMatrix(m, mat);
        CagdSrfMatTransform(srf.get(), mat);
    }
    return srf;
}

// The directory label is the fallback name; a name found behind the parameters replaces it. An
// object with neither is left unnamed.
OwnedObject IgesReader::Object(int Index)
{
    const int type = Entry(Index).Type;
    OwnedObject obj;
    std::string name = Entry(Index).Label;
    std::string longName;
    // The curve and surface cases open no Visit here. Curve and Surface open one for the same
    // index themselves, and a second would report that the entity refers to itself.
    switch (type) {
    case 100:
    case 102:
    case 104:
    case 110:
    case 112:
    case 126:
    case 130: {
        OwnedCrv crv = Curve(Index, &longName);
        if (crv != nullptr)
            obj.reset(VPGenCRVObject(crv.release()));
        break;
    }
    // No long name is fetched for a bounded plane, so the label is the one name this method can
    // give it.
    case 108: {
        OwnedTrimSrf plane = BoundedPlane(Index);
        if (plane != nullptr)
            obj.reset(VPGenTRIMSRFObject(plane.release()));
        break;
    }
    case 114:
    case 118:
    case 120:
    case 122:
    case 128:
    case 140: {
        OwnedSrf srf = Surface(Index, &longName);
        if (srf != nullptr)
            obj.reset(VPGenSRFObject(srf.release()));
        break;
    }
    default: {
        const bool known = type == 106 || type == 116 || type == 144 || type == 143 ||
                           type == kFaceType || type == kShellType ||
                           type == kSolidType ||
                           (type == kGroupType && IsGroupForm(Entry(Index).Form)) ||
                           type == kSubfigureInstanceType || type == kIgesRectangularArray ||
                           type == kIgesCircularArray || type == kIgesCurveOnSurface ||
                           type == kIgesGeneralNote;
        // Tested before IsStructureOnly, so 142 still gets built although that list contains it.
        // Structural types and other 402 forms return null silently; the remaining types are
        // marked as skipped.
        if (!known) {
            if (!IsStructureOnly(type) && type != kGroupType)
                NoteUnsupported(Index);
            return nullptr;
        }
        Visit visit(*this, Index);
        ParamCursor p = Params(Index);
        switch (type) {
        case 106: obj = CopiousObject(Index, p); break;
        case 116: obj = PointObject(Index, p); break;
        case 144:
        case 143:
        case kFaceType: {
            OwnedTrimSrf trimSrf = type == 144   ? TrimmedSurface(Index, p)
                                   : type == 143 ? BoundedSurface(Index, p)
                                                 : FaceObject(Index, p);
            if (trimSrf != nullptr)
                obj.reset(VPGenTRIMSRFObject(trimSrf.release()));
            break;
        }
        case kShellType: obj = ShellObject(Index, p); break;
        case kSolidType: obj = SolidObject(Index, p); break;
        case kGroupType: obj = GroupObject(Index, p); break;
        case kSubfigureInstanceType: obj = InstanceObject(Index, p); break;
        case kIgesRectangularArray:
        case kIgesCircularArray: obj = ArrayInstanceObject(Index, p); break;
        case kIgesCurveOnSurface: obj = CurveOnSurfaceObject(Index, p); break;
        case kIgesGeneralNote: obj = GeneralNoteObject(Index, p); break;
        default: break;
        }
        // A skipped entity's parameters were not read to their end: what
        // follows them is not its name.
        if (obj == nullptr)
            return nullptr;
        longName = NameFrom(Index, p);
        break;
    }
    }
    if (obj == nullptr)
        return nullptr;
    if (!longName.empty())
        name = longName;
    if (!name.empty())
        VPSetObjectName(obj.get(), name.c_str());
    return obj;
}

// Ownership moves from Members into the list, and the vector is left holding null entries. An
// empty vector gives an empty list object, not null.
OwnedObject IgesReader::ListOf(std::vector<OwnedObject> &Members, const std::string &Name)
{
    OwnedObject list(VPGenLISTObject(nullptr));
    if (list == nullptr)
        FailAt(0, "not enough memory for a list object");
    for (OwnedObject &member : Members)
        VPListObjectAppend(list.get(), member.release());
    if (!Name.empty())
        VPSetObjectName(list.get(), Name.c_str());
    return list;
}

void IgesReader::AddMember(int Index, std::vector<OwnedObject> &Out)
{
    const DirectoryEntry &entry = Entry(Index);
    const bool isGroup = entry.Type == kGroupType && IsGroupForm(entry.Form);
    // With grouping ignored, a group or subfigure instance is built as a list and then taken
    // apart, so its members reach Out and its own name is dropped. Arrays (412 and 414) are not
    // dissolved and stay one list.
    if (options_.IgnoreGrouping && (isGroup || entry.Type == kSubfigureInstanceType)) {
        OwnedObject list = Object(Index);
        if (list == nullptr)
            return;
        VPObjectStruct *chain = VPListObjToLinkedList2(list.get());
        while (chain != nullptr) {
            // The successor is saved before the link is cut, and the link is cut before Out takes
            // ownership, so that each owner holds a single object and not the rest of the chain.
            VPObjectStruct *next = chain->Pnext;
            chain->Pnext = nullptr;
            Out.emplace_back(chain);
            chain = next;
        }
        return;
    }
    OwnedObject obj = Object(Index);
    if (obj != nullptr)
        Out.push_back(std::move(obj));
}

// Runs ahead of all building because a group may stand after its members in the directory. Members
// of a subfigure definition are marked too: they appear through the instances that place them, not
// on their own.
void IgesReader::MarkGrouped(std::vector<char> &Grouped)
{
    for (int i = 0; i < static_cast<int>(sections_.Entries.size()); ++i) {
        const DirectoryEntry &entry = Entry(i);
        if (!(entry.Type == kGroupType && IsGroupForm(entry.Form)) &&
            entry.Type != kSubfigureDefinitionType)
            continue;
        ParamCursor p = Params(i);
        // A definition has its depth and name in front of the member count, while a group starts
        // with the count. Both fields are read just to move the cursor there.
        if (entry.Type == kSubfigureDefinitionType) {
            p.Int("the subfigure depth");
            p.String("the subfigure name");
        }
        const long long count = p.Int("the member count");
        p.Need(count, "the member list");
        for (long long k = 0; k < count; ++k)
            Grouped[static_cast<size_t>(Resolve(p.Pointer("a member pointer"), p))] = 1;
    }
}

void IgesReader::MarkDependents(int Index, std::vector<char> &Marks)
{
    // A work list instead of recursion, so a long chain of references does not deepen the call
    // stack. Marks doubles as the visited set: an entity is queued once, and cycles end.
    std::vector<int> pending{Index};
    while (!pending.empty()) {
        const int from = pending.back();
        pending.pop_back();
        try {
            ParamCursor p = Params(from);
            long long pointer = 0;
            while (!p.AtEnd()) {
                // The loop depends on TryInt moving past a field that is no integer; otherwise it
                // would not end.
                if (!p.TryInt(pointer))
                    continue;
                const int target = EntryIndex(sections_, pointer);
                // Field meanings are unknown here, so a plain count of 7 also reads as a pointer
                // to D7. Asking for the dependent bit, set in 1 and 3 but not in 2, drops many
                // such chance hits.
                if (target >= 0 && !Marks[static_cast<size_t>(target)] &&
                    (Entry(target).Status.Subordinate & 1) != 0) {
                    Marks[static_cast<size_t>(target)] = 1;
                    pending.push_back(target);
                }
            }
        } catch (const IgesError &) {
            // Parameters that do not even split are not followed.
        }
    }
}

std::string IgesReader::SkippedSummary()
{
    const size_t count = sections_.Entries.size();
    // A copy, because MarkDependents goes through Params and sets consulted_ for what it follows.
    // Without it, entities under a skipped one would look as if they had been read.
    const std::vector<char> consulted = consulted_;
    // What a skipped entity refers to was skipped with it, as far as its
    // fields that read as pointers to dependent entities tell.
    std::vector<char> underSkipped(count, 0);
    // The walk starts from entities noted as skipped and from independent ones nobody read.
    for (size_t i = 0; i < count; ++i)
        if (skipped_[i] || (!consulted[i] && (Entry(static_cast<int>(i)).Status.Subordinate & 1) == 0))
            MarkDependents(static_cast<int>(i), underSkipped);
    std::map<int, int> byType;
    int total = 0;
    for (size_t i = 0; i < count; ++i) {
        const DirectoryEntry &entry = sections_.Entries[i];
        // Entities that only qualify others are not missed when unread.
        const bool qualifier = entry.Type == 0 || entry.Type == kTransformType ||
                               entry.Type == 314 || entry.Type == 406 ||
                               entry.Type == kGroupType || entry.Type == kSubfigureDefinitionType;
        const bool dependent = (entry.Status.Subordinate & 1) != 0;
        // Other unread entities stay out of the count, for instance an independent curve that
        // ReadAll passed over because its Use is 5.
        const bool missed = !consulted[i] && !qualifier &&
                            (underSkipped[i] || (!dependent && IsStructureOnly(entry.Type)));
        if (skipped_[i] || missed) {
            ++byType[entry.Type];
            ++total;
        }
    }
    if (total == 0)
        return "";
    std::string summary = std::to_string(total) + (total == 1 ? " entity" : " entities") +
                          " skipped:";
    // The map lists types in ascending order, as in "3 entities skipped: 2 of type 230, 1 of type
    // 320." The last comma becomes the full stop.
    for (const auto &[type, number] : byType)
        summary += " " + std::to_string(number) + " of type " + std::to_string(type) + ",";
    summary.back() = '.';
    return summary;
}

OwnedObject IgesReader::ReadAll()
{
    // Both marking passes must finish before the loop, which consults them for entries whose
    // parents may come later in the directory.
    std::vector<char> grouped(sections_.Entries.size(), 0);
    MarkGrouped(grouped);
    std::vector<char> listed(sections_.Entries.size(), 0);
    MarkBrepParents(listed);
    std::vector<OwnedObject> out;
    for (int i = 0; i < static_cast<int>(sections_.Entries.size()); ++i) {
        const DirectoryEntry &entry = Entry(i);
        bool dependent = (entry.Status.Subordinate & 1) != 0 || entry.Status.Use == 5;
        // A curve on a surface no trimmed surface uses stands on its own.
        const bool alone = entry.Type == kIgesCurveOnSurface && !dependent;
        // Stands before the DumpAll test, so DumpAll brings in dependent entities but does not
        // repeat group members. A dependent 142 stays out even then, since alone is false for it.
        if (grouped[static_cast<size_t>(i)] || (IsStructureOnly(entry.Type) && !alone))
            continue;
        // Writers of single faces (and of shells without a solid) mark them
        // dependent although nothing lists them: read as nothing otherwise.
        if ((entry.Type == kFaceType || entry.Type == kShellType) && !listed[static_cast<size_t>(i)])
            dependent = false;
        if (dependent && !options_.DumpAll)
            continue;
        if (entry.Type == kGroupType && !IsGroupForm(entry.Form))
            continue;
        AddMember(i, out);
    }
    OwnedObject all = ListOf(out, "");
    // Applied once to the finished list, so the builders work in the file's own lengths
    // throughout. A ModelScale of 0.5 turns a stored length of 10 into 20.
    if (global_.ModelScale != 1.0) {
        VornHmgnMatType scale;
        MatGenMatUnifScale(1.0 / global_.ModelScale, scale);
        GMTransformObjectInPlace(all.get(), scale);
    }
    return all;
}

} // namespace vorn::prsr::formats::iges
