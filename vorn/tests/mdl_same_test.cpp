// Sameness of models: geometry within the tolerance, and the loop structure
// (reversal flags, segment sharing, surfaces a segment borders) exactly.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "mdl.h"

namespace
{

// Builds a small two-face model by hand and checks that MdlModelsSame accepts an equal model and
// rejects an edited one. TwoSquares makes a fresh model on each call and can hand out raw pointers
// into it through Parts, so a test builds two equal models, edits one through those pointers and
// compares the pair. Edited models are compared in both argument orders, since a walk along one
// model's lists could miss what only the other one has. The pointers in Parts are good only while
// the Model that owns the lists is alive.
constexpr double kEps = 1e-6;

// Frees the model together with the faces and segments linked into its lists, so a test must not
// free those by itself as long as they are still linked.
struct ModelFree {
    void operator()(MdlModelStruct *Model) const { MdlModelFree(Model); }
};
using Model = std::unique_ptr<MdlModelStruct, ModelFree>;

// A Bezier curve of order 2 runs straight between its two control points, so these are simply the
// ends. Coordinates start at Points[1]; for an E2 curve the loop stops after two of them and the z
// in From and To is not read.
CagdCrvStruct *Line(CagdPointType PType, const double From[3], const double To[3])
{
    CagdCrvStruct *crv = BzrCrvNew(2, PType);
    for (int axis = 1; axis <= CAGD_NUM_OF_PT_COORD(PType); ++axis) {
        crv->Points[axis][0] = From[axis - 1];
        crv->Points[axis][1] = To[axis - 1];
    }
    return crv;
}

// The unit square of the xy plane moved by X0 along x, as a bilinear patch.
CagdSrfStruct *Square(double X0)
{
    CagdSrfStruct *srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int v = 0; v < 2; ++v)
        for (int u = 0; u < 2; ++u) {
            // u runs fastest in the control mesh: (1, 0) is at index 1 and (0, 1) at index 2.
            srf->Points[1][u + 2 * v] = X0 + u;
            srf->Points[2][u + 2 * v] = v;
            srf->Points[3][u + 2 * v] = 0.1 * u * v; // not flat, so every point matters
        }
    return srf;
}

// Borrowed pointers for editing a model in place; the model keeps ownership. Shared is the segment
// both loops refer to, Unused its twin that no loop refers to.
struct Parts {
    MdlTrimSrfStruct *Left, *Right;
    MdlTrimSegStruct *Shared, *Unused;
};

// Two squares side by side sharing the edge x = 1; each has one loop of four
// segments, the right one running along the shared edge reversed. One more
// segment, a copy of the shared edge, is in the list but in no loop.
Model TwoSquares(Parts *Out = nullptr)
{
    // Corners in the uv plane. They serve both patches, because each patch has a unit parameter
    // square of its own.
    const double p00[3] = {0, 0, 0}, p10[3] = {1, 0, 0}, p11[3] = {1, 1, 0}, p01[3] = {0, 1, 0};
    MdlTrimSrfStruct *left = MdlTrimSrfNew(Square(0), nullptr);
    MdlTrimSrfStruct *right = MdlTrimSrfNew(Square(1), nullptr);
    left->Pnext = right;
    // An outer edge borders one surface, so the second uv curve, the Euclidean curve and the
    // second surface stay null.
    auto boundary = [](MdlTrimSrfStruct *Srf, const double *From, const double *To) {
        return MdlTrimSegNew(Line(CAGD_PT_E2_TYPE, From, To), nullptr, nullptr, Srf, nullptr);
    };
    // The edge is u = 1 on the left patch and u = 0 on the right one, and its curves run the same
    // way, towards y = 1. Each call allocates new curves, which makes segments 1 and 7 equal in
    // shape but distinct as objects.
    auto sharedEdge = [&]() {
        const double e0[3] = {1, 0, 0}, e1[3] = {1, 1, 0};
        return MdlTrimSegNew(Line(CAGD_PT_E2_TYPE, p10, p11), Line(CAGD_PT_E2_TYPE, p00, p01),
                             Line(CAGD_PT_E3_TYPE, e0, e1), left, right);
    };
    MdlTrimSegStruct *segs[8] = {
        boundary(left, p00, p10),  sharedEdge(),
        boundary(left, p11, p01),  boundary(left, p01, p00),
        boundary(right, p00, p10), boundary(right, p10, p11),
        boundary(right, p11, p01), sharedEdge(),
    };
    for (int i = 0; i + 1 < 8; ++i)
        segs[i]->Pnext = segs[i + 1];

    // tail is the address of the link to fill next, so references are appended in the given order
    // and the first one needs no special case.
    auto loop = [&](std::initializer_list<std::pair<int, bool>> Refs) {
        MdlTrimSegRefStruct *head = nullptr, **tail = &head;
        for (auto [seg, reversed] : Refs) {
            *tail = MdlTrimSegRefNew(segs[seg], reversed ? TRUE : FALSE);
            tail = &(*tail)->Pnext;
        }
        return MdlLoopNew(head);
    };
    left->LoopList = loop({{0, false}, {1, false}, {2, false}, {3, false}});
    // Segment 6 ends at uv (0, 1), while segment 1 runs from (0, 0) to (0, 1) on this side. It has
    // to be taken reversed for the loop to close at (0, 0).
    right->LoopList = loop({{4, false}, {5, false}, {6, false}, {1, true}});
    if (Out != nullptr)
        *Out = {left, right, segs[1], segs[7]};
    // The list heads are enough: the right face hangs on left->Pnext and the other seven segments
    // on segs[0].
    return Model(MdlModelNew(left, segs[0]));
}

TEST(MdlModelsSame, ModelEqualsItsCopyAndItself)
{
    Model model = TwoSquares();
    Model copy(MdlModelCopy(model.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(MdlModelsSame(model.get(), copy.get(), kEps));
    EXPECT_TRUE(MdlModelsSame(copy.get(), model.get(), kEps));
    EXPECT_TRUE(MdlModelsSame(model.get(), model.get(), kEps));
    // Two null models count as the same, but a null model differs from a real one.
    EXPECT_TRUE(MdlModelsSame(nullptr, nullptr, kEps));
    EXPECT_FALSE(MdlModelsSame(model.get(), nullptr, kEps));
}

TEST(MdlModelsSame, GeometryIsComparedWithinTheTolerance)
{
    struct Case {
        const char *What;
        // Returns the address of one coordinate in the edited model, so the loop below can shift
        // it in place.
        std::function<double *(const Parts &)> Coord;
    } cases[] = {
        {"surface control point", [](const Parts &P) { return &P.Right->Srf->Points[3][3]; }},
        {"uv curve on the first side",
         [](const Parts &P) { return &P.Shared->UVCrvFirst->Points[1][1]; }},
        {"uv curve on the second side",
         [](const Parts &P) { return &P.Shared->UVCrvSecond->Points[2][0]; }},
        {"Euclidean curve", [](const Parts &P) { return &P.Shared->EucCrv->Points[3][1]; }},
        {"segment in no loop", [](const Parts &P) { return &P.Unused->EucCrv->Points[1][0]; }},
    };
    for (const Case &c : cases) {
        Model model = TwoSquares();
        Parts parts;
        Model moved = TwoSquares(&parts);
        *c.Coord(parts) += kEps / 2;
        EXPECT_TRUE(MdlModelsSame(model.get(), moved.get(), kEps)) << c.What << " moved by less";
        *c.Coord(parts) += 2 * kEps;
        // The two shifts add up to 2.5 * kEps, which is beyond kEps but still within the 10 * kEps
        // of the last check.
        EXPECT_FALSE(MdlModelsSame(model.get(), moved.get(), kEps)) << c.What << " moved by more";
        EXPECT_FALSE(MdlModelsSame(moved.get(), model.get(), kEps)) << c.What << ", swapped";
        EXPECT_TRUE(MdlModelsSame(model.get(), moved.get(), 10 * kEps))
            << c.What << " at a coarser tolerance";
    }
}

TEST(MdlModelsSame, LoopStructureMustMatch)
{
    struct Case {
        const char *What;
        std::function<void(const Parts &)> Change;
    } cases[] = {
        {"a reference reversed",
         [](const Parts &P) { P.Left->LoopList->SegRefList->Pnext->Reversed = TRUE; }},
        {"a loop split in two",
         [](const Parts &P) {
             // Segments 4, 5, 6, 1 become the loops 4, 5 and 6, 1, with the references in the same
             // order as before. The third reference is saved first, because the cut overwrites the
             // one link that leads to it.
             MdlTrimSegRefStruct *third = P.Right->LoopList->SegRefList->Pnext->Pnext;
             P.Right->LoopList->SegRefList->Pnext->Pnext = nullptr;
             P.Right->LoopList->Pnext = MdlLoopNew(third);
         }},
        {"two references swapped",
         [](const Parts &P) {
             // Turns the order 0, 1, 2, 3 into 1, 0, 2, 3. first must take over second's successor
             // before second is linked back to it, otherwise the rest of the loop is lost.
             MdlTrimSegRefStruct *first = P.Left->LoopList->SegRefList;
             MdlTrimSegRefStruct *second = first->Pnext;
             first->Pnext = second->Pnext;
             second->Pnext = first;
             P.Left->LoopList->SegRefList = second;
         }},
        // The right loop uses an identical but distinct segment: the edge is
        // no longer shared although every curve is the same.
        {"shared edge unshared",
         [](const Parts &P) {
             // Three steps from the head lead to the fourth reference, the reversed one. Its flag
             // stays as it is and only the segment behind it changes.
             MdlTrimSegRefStruct *last = P.Right->LoopList->SegRefList->Pnext->Pnext->Pnext;
             last->TrimSeg = P.Unused;
         }},
        {"segment borders the other surface", [](const Parts &P) { P.Shared->SrfSecond = P.Left; }},
        {"segment borders one surface only", [](const Parts &P) { P.Shared->SrfSecond = nullptr; }},
        {"Euclidean curve missing",
         [](const Parts &P) {
             // The pointer is cleared after the free so that freeing the model later does not meet
             // the released curve.
             CagdCrvFree(P.Shared->EucCrv);
             P.Shared->EucCrv = nullptr;
         }},
    };
    for (const Case &c : cases) {
        Model model = TwoSquares();
        Parts parts;
        Model changed = TwoSquares(&parts);
        c.Change(parts);
        EXPECT_FALSE(MdlModelsSame(model.get(), changed.get(), kEps)) << c.What;
        EXPECT_FALSE(MdlModelsSame(changed.get(), model.get(), kEps)) << c.What << ", swapped";
        // With a tolerance of 1e10 no coordinate here can make a difference, so the result must
        // come from the structure alone.
        EXPECT_FALSE(MdlModelsSame(model.get(), changed.get(), 1e10))
            << c.What << ", any tolerance";
    }
}

TEST(MdlModelsSame, ModelsOfOtherSizesDiffer)
{
    Model two = TwoSquares();
    Model one(MdlModelNewFromSrf(Square(0)));
    ASSERT_NE(one, nullptr);
    EXPECT_FALSE(MdlModelsSame(two.get(), one.get(), 1e10));
    EXPECT_FALSE(MdlModelsSame(one.get(), two.get(), 1e10));

    // The same surfaces with one segment fewer in the list.
    Parts parts;
    Model shorter = TwoSquares(&parts);
    // A singly linked list can only be cut at the predecessor, so the walk stops one segment
    // before Unused. No loop refers to Unused, and cutting it off leaves no reference without its
    // segment.
    MdlTrimSegStruct *beforeLast = shorter->TrimSegList;
    while (beforeLast->Pnext != parts.Unused)
        beforeLast = beforeLast->Pnext;
    beforeLast->Pnext = nullptr;
    Model holder(MdlModelNew(nullptr, parts.Unused)); // frees the detached segment
    EXPECT_FALSE(MdlModelsSame(two.get(), shorter.get(), 1e10));
    EXPECT_FALSE(MdlModelsSame(shorter.get(), two.get(), 1e10));
}

} // namespace
