// Boundary representations: 186 manifold solid, 514 shell, 510 face, 508
// loop, 504 edge list, 502 vertex list. Each face becomes a trimmed surface
// (its surface's orientation following the shell's flag); a shell or a solid
// becomes the list of its faces.
#include <cmath>

#include "geom.h"
#include "prsr/formats/iges/iges_reader.h"

namespace vorn::prsr::formats::iges {

namespace {

// Reads a solid from the top down: SolidObject goes through its shells, ShellObject through its
// faces, FaceObject through its loops, and LoopOf fetches edges and vertices by number from shared
// lists. FaceOf then makes a trimmed surface of the loops. Orientation flags act on the way back
// up, first the shell's on a face, then the solid's on a shell's faces. An unsupported curve costs
// the face that uses it, while malformed data fails the read. MarkBrepParents is a separate pass
// that marks what shells and solids list.
constexpr int kVertexListType = 502;
constexpr int kEdgeListType = 504;
constexpr int kLoopType = 508;
constexpr int kFaceType = 510;
constexpr int kShellType = 514;
constexpr int kSolidType = 186;

// Reverses the orientation of a trimmed surface: u runs the other way over
// the same domain, and the loops follow.
void ReverseOrientation(TrimSrfStruct *TrimSrf)
{
    double u0, u1, v0, v1;
    // The domain is read first because its sum u0 + u1 is what mirrors the trimming curves below.
    CagdSrfDomain(TrimSrf->Srf, &u0, &u1, &v0, &v1);
    CagdSrfStruct *reversed = CagdSrfReverse(TrimSrf->Srf);
    if (reversed == nullptr)
        FailAt(0, "cannot reverse a face");
    // The old surface is freed once its replacement exists, so a failed reversal leaves the face
    // whole.
    CagdSrfFree(TrimSrf->Srf);
    TrimSrf->Srf = reversed;
    for (TrimCrvStruct *loop = TrimSrf->TrimCrvList; loop != nullptr; loop = loop->Pnext)
        for (TrimCrvSegStruct *seg = loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext) {
            CagdCrvStruct *uv = seg->UVCrv;
            const bool rational = CAGD_IS_RATIONAL_PT(uv->PType);
            for (int i = 0; i < uv->Length; ++i) {
                const double w = rational ? uv->Points[0][i] : 1.0;
                // A parameter u becomes u0 + u1 - u, and v stays. Rational points store u times
                // the weight, so the sum is weighted too: over the domain 0 to 4, u = 1 with
                // weight 2 is stored as 2 and becomes 2 * 4 - 2 = 6, which is u = 3.
                uv->Points[1][i] = w * (u0 + u1) - uv->Points[1][i];
            }
        }
}

} // namespace

// Returns a cursor standing on the first field of item Number, counted from 1. This works because
// the items of a list all have the same number of fields: for item 3 of an edge list, 2 * 5 = 10
// fields are skipped.
ParamCursor IgesReader::ListItem(int ListIndex, int Type, long long Number, int FieldsPerItem,
                                 const ParamCursor &At)
{
    if (Entry(ListIndex).Type != Type)
        At.Fail(Where(ListIndex) + " is not a " +
                (Type == kVertexListType ? "vertex list (502)" : "edge list (504)"));
    ParamCursor p = Params(ListIndex);
    const long long count = p.Int("the item count");
    // Reported at the caller's cursor, since it is the reference that is out of range and not the
    // list.
    if (Number < 1 || Number > count)
        At.Fail("item " + std::to_string(Number) + " of a list of " + std::to_string(count));
    p.Need(FieldsPerItem * count, "the list's items");
    for (long long k = 1; k < Number; ++k)
        for (int f = 0; f < FieldsPerItem; ++f)
            p.TryIgnore();
    return p;
}

Vec3 IgesReader::ListedVertex(int ListIndex, long long Number, const ParamCursor &At)
{
    ParamCursor p = ListItem(ListIndex, kVertexListType, Number, 3, At);
    Vec3 xyz;
    for (double &c : xyz)
        c = p.Real("a vertex coordinate");
    // Vertices are stored in the list entity's own space, so its transformation is applied here,
    // before the point reaches a loop.
    Mat4 m;
    if (Transform(ListIndex, m)) {
        VornHmgnMatType mat;
        ToKernelMatrix(m, mat);
        MatMultPtby4by4(xyz.data(), xyz.data(), mat);
    }
    return xyz;
}

OwnedCrv IgesReader::ListedEdge(int ListIndex, long long Number, const ParamCursor &At)
{
    // An edge takes five fields, of which the curve pointer alone is read. The end vertices that
    // the list names are not consulted.
    ParamCursor p = ListItem(ListIndex, kEdgeListType, Number, 5, At);
    const int curve = Resolve(p.Pointer("the edge curve pointer"), p);
    Visit visit(*this, ListIndex);
    return Curve(curve);
}

// An empty loop means that an edge's curve is unsupported; a loop listing no edges fails instead.
// FaceObject relies on this difference.
EdgeLoop IgesReader::LoopOf(int LoopIndex, const ParamCursor &At)
{
    if (Entry(LoopIndex).Type != kLoopType)
        At.Fail(Where(LoopIndex) + " is not a loop (508)");
    Visit visit(*this, LoopIndex);
    ParamCursor p = Params(LoopIndex);
    const long long count = p.Int("the edge count");
    if (count < 1)
        p.Fail("a loop of " + std::to_string(count) + " edges");
    // Five fields is the minimum for an edge. Its parameter curves add two fields each, checked
    // when their count has been read.
    p.Need(5 * count, "the loop's edges");
    EdgeLoop loop;
    for (long long k = 0; k < count; ++k) {
        const long long kind = p.Int("the edge type");
        const int list = Resolve(p.Pointer("the edge list pointer"), p);
        const long long number = p.Int("the list index");
        const bool forward = p.Int("the orientation flag") != 0;
        const long long curves = p.Int("the parameter curve count");
        if (curves < 0)
            p.Fail("invalid parameter curve count " + std::to_string(curves));
        p.Need(2 * curves, "the parameter curves");
        // Read for vertex edges as well, although those do not use them, because the cursor has to
        // reach the next edge.
        std::vector<int> paramCurves;
        for (long long c = 0; c < curves; ++c) {
            p.Int("the isoparametric flag");
            paramCurves.push_back(Resolve(p.Pointer("the parameter curve pointer"), p));
        }
        LoopEdge edge;
        // An edge of type 1 is a single point, such as the pole of a sphere. It carries a position
        // and neither curve nor key.
        if (kind == 1) {
            edge.Vertex = ListedVertex(list, number, p);
            loop.push_back(std::move(edge));
            continue;
        }
        if (kind != 0)
            p.Fail("unknown edge type " + std::to_string(kind));
        edge.Model = ListedEdge(list, number, p);
        if (edge.Model == nullptr) {
            Note(Where(LoopIndex) + ": an edge of an unsupported curve, the loop is skipped");
            return {};
        }
        // Identifies the listed edge whatever its direction, so two faces that share it get the
        // same key. The list's index sits above the low 32 bits and the item number within them:
        // list 2, item 5 gives 2 * 4294967296 + 5 = 8589934597.
        edge.EdgeKey = static_cast<long long>(list) * 4294967296LL + number;
        // The flag turns the model curve. The parameter curve below is taken in the direction in
        // which it is stored.
        if (!forward) {
            edge.Model.reset(CagdCrvReverse(edge.Model.get()));
            if (edge.Model == nullptr)
                p.Fail("cannot reverse an edge");
        }
        if (paramCurves.size() == 1)
            edge.Param = Curve(paramCurves.front());
        loop.push_back(std::move(edge));
    }
    return loop;
}

OwnedTrimSrf IgesReader::FaceObject(int Index, ParamCursor &P)
{
    P.Need(3, "a face");
    const int surface = Resolve(P.Pointer("the surface pointer"), P);
    const long long count = P.Int("the loop count");
    const bool outerFirst = P.Int("the outer loop flag") != 0;
    if (count < 0)
        P.Fail("invalid loop count " + std::to_string(count));
    P.Need(count, "the loop pointers");
    // Pointers are collected first, so a bad one fails before any loop is built.
    std::vector<int> loopIndices;
    for (long long k = 0; k < count; ++k)
        loopIndices.push_back(Resolve(P.Pointer("a loop pointer"), P));
    std::vector<EdgeLoop> loops;
    for (int loopIndex : loopIndices) {
        // Null tells the shell to count this face as skipped and to go on with the others.
        EdgeLoop loop = LoopOf(loopIndex, P);
        if (loop.empty())
            return nullptr;
        loops.push_back(std::move(loop));
    }
    OwnedTrimSrf face = FaceOf(surface, loops, Index, outerFirst);
    // The face's own transformation goes on after trimming, so surface and loops move together.
    Place(Index, face.get());
    return face;
}

OwnedObject IgesReader::ShellObject(int Index, ParamCursor &P)
{
    const long long count = P.Int("the face count");
    if (count < 0)
        P.Fail("invalid face count " + std::to_string(count));
    P.Need(2 * count, "the faces");
    std::vector<std::pair<int, bool>> faces;
    for (long long k = 0; k < count; ++k) {
        const int face = Resolve(P.Pointer("a face pointer"), P);
        faces.emplace_back(face, P.Int("the face orientation flag") != 0);
    }
    std::vector<OwnedObject> members;
    // Unreadable faces are counted rather than failing the shell, which is kept with the faces
    // that remain.
    int skipped = 0;
    for (const auto &[face, agrees] : faces) {
        if (Entry(face).Type != kFaceType)
            P.Fail(Where(face) + " is not a face (510)");
        Visit visit(*this, face);
        ParamCursor f = Params(face);
        OwnedTrimSrf trimSrf = FaceObject(face, f);
        if (trimSrf == nullptr) {
            ++skipped;
            continue;
        }
        // The shell's faces point out of the solid: a face whose surface
        // points in is turned over.
        if (!agrees)
            ReverseOrientation(trimSrf.get());
        // The new object takes over the trimmed surface, hence the release.
        OwnedObject obj(VPGenTRIMSRFObject(trimSrf.release()));
        if (obj == nullptr)
            FailAt(0, "not enough memory for a face");
        const std::string name = Entry(face).Label;
        if (!name.empty())
            VPSetObjectName(obj.get(), name.c_str());
        members.push_back(std::move(obj));
    }
    if (skipped > 0)
        Note(Where(Index) + ": " + std::to_string(skipped) + " of its " +
             std::to_string(faces.size()) + " faces could not be read");
    if (members.empty())
        return nullptr;
    OwnedObject list = ListOf(members, "");
    // Applied to the whole list, on top of the transformation that FaceObject has already given
    // each face.
    Place(Index, list.get());
    return list;
}

OwnedObject IgesReader::SolidObject(int Index, ParamCursor &P)
{
    P.Need(3, "a manifold solid");
    std::vector<std::pair<int, bool>> shells;
    const int outer = Resolve(P.Pointer("the shell pointer"), P);
    shells.emplace_back(outer, P.Int("the shell orientation flag") != 0);
    const long long voids = P.Int("the void shell count");
    if (voids < 0)
        P.Fail("invalid void shell count " + std::to_string(voids));
    P.Need(2 * voids, "the void shells");
    for (long long k = 0; k < voids; ++k) {
        const int shell = Resolve(P.Pointer("a void shell pointer"), P);
        shells.emplace_back(shell, P.Int("the void shell orientation flag") != 0);
    }
    // One list of every face: the outer shell's, then the voids'.
    std::vector<OwnedObject> faces;
    for (const auto &[shell, agrees] : shells) {
        if (Entry(shell).Type != kShellType)
            P.Fail(Where(shell) + " is not a shell (514)");
        Visit visit(*this, shell);
        ParamCursor s = Params(shell);
        OwnedObject list = ShellObject(shell, s);
        // A shell without readable faces is passed over, and the other shells still make up the
        // solid.
        if (list == nullptr)
            continue;
        VPObjectStruct *chain = VPListObjToLinkedList2(list.get());
        for (; chain != nullptr;) {
            // The successor is saved before the link is cut. Each object must stand alone once the
            // vector owns it, or freeing one could reach into the rest of the chain.
            VPObjectStruct *next = chain->Pnext;
            chain->Pnext = nullptr;
            // This comes on top of the shell's own flags. A face turned in its shell and again
            // here is back in its first orientation, since mirroring u twice gives u.
            if (!agrees)
                ReverseOrientation(chain->U.TrimSrfs);
            faces.emplace_back(chain);
            chain = next;
        }
    }
    if (faces.empty())
        return nullptr;
    OwnedObject list = ListOf(faces, "");
    Place(Index, list.get());
    return list;
}

// Listed is indexed by directory entry and must have room for every one of them. Marks are set and
// never cleared here.
void IgesReader::MarkBrepParents(std::vector<char> &Listed)
{
    // Looking is not reading: what is consulted here still counts as unread
    // in the skipped summary.
    const std::vector<char> consulted = consulted_;
    for (int i = 0; i < static_cast<int>(sections_.Entries.size()); ++i) {
        const int type = Entry(i).Type;
        if (type != kShellType && type != kSolidType)
            continue;
        // Caught per entity, so a damaged one neither stops the scan nor skips the restoring of
        // consulted_ at the end. Marks set before the damage was met remain.
        try {
            ParamCursor p = Params(i);
            // A shell lists (face, orientation) pairs; a solid its outer
            // shell and orientation, then (void shell, orientation) pairs.
            long long count = 1;
            if (type == kShellType)
                count = p.Int("the face count");
            for (long long k = 0; k < count; ++k) {
                const int listed = EntryIndex(sections_, p.Pointer("a listed entity"));
                // A negative index stands for a pointer that names no entry; it is passed over.
                if (listed >= 0)
                    Listed[static_cast<size_t>(listed)] = 1;
                p.Int("an orientation flag");
                // The void count follows the first pair of a solid, so the loop extends itself
                // there: with two voids count grows from 1 to 3, and two more pairs are read.
                if (type == kSolidType && k == 0)
                    count += p.Int("the void shell count");
            }
        } catch (const IgesError &) {
            // A damaged shell or solid is reported when it is read.
        }
    }
    consulted_ = consulted;
}

} // namespace vorn::prsr::formats::iges
