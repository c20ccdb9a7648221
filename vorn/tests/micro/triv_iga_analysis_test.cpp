// Analysis arrangements as models: Bezier elements and their basis against
// the trilinear map they come from, refinement and degree raising that keep
// the shape, control-point ids shared across faces, neighbours, trivariates
// built in place, and an export that reads back as its own template.
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "geom.h"
#include "triv_iga.h"
#include "vp.h"

namespace iga_analysis_test
{

// Builds arrangements of trivariates whose exact shape is known in closed form and compares what
// the library returns with those formulas. Box supplies the geometry, Map the expected points of a
// skewed box, and NewArrangement an arrangement that already has a material and a field. The tests
// add trivariates, keep the integer ids they get back and use these for later lookups.
// Control-point ids exist only once the arrangement has been completed, so refinement and degree
// raising come before that step. Scratch puts the process id into file names so that parallel runs
// do not overwrite each other's exports.
std::string Scratch(const std::string &Name)
{
    return ::testing::TempDir() + "triv_iga_an_" + std::to_string(::getpid()) + "_" + Name;
}

// A file that cannot be opened gives an empty string, so a failed export shows up in the
// comparisons of the text.
std::string ReadAll(const std::string &Path)
{
    std::ifstream in(Path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A skewed trilinear box: corner (i, j, k) of [0, 1]^3 maps to
// M(i, j, k) + Offset, M below; order 2 in every direction over [0, 1].
void Map(double u, double v, double w, double P[3])
{
    // Each coordinate is at most linear in u, in v and in w, so a box of order 2 reproduces the
    // map exactly from its eight corners. Corner (1, 1, 1), for example, goes to (1.3, 1.2, 1.1).
    P[0] = u + 0.3 * v * w;
    P[1] = v + 0.2 * u;
    P[2] = w + 0.1 * u * v;
}

// Skew overwrites the corner that FlipV has prepared, so FlipV has an effect only when Skew is
// false. The returned object holds the trivariate and is released with VPFreeObject.
VPObjectStruct *Box(const double Offset[3], const char *Name, bool Skew = true,
                    bool FlipV = false)
{
    TrivTVStruct *tv = TrivBspTVNew(2, 2, 2, 2, 2, 2, CAGD_PT_E3_TYPE);
    // Two points of order 2 need four knots; the doubled ends make the trivariate start and end
    // exactly at its corner points.
    const double kv[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; i++)
        tv->UKnotVector[i] = tv->VKnotVector[i] = tv->WKnotVector[i] = kv[i];
    for (int k = 0; k < 2; k++)
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) {
                const int idx = TRIV_MESH_UVW(tv, i, j, k);
                // With FlipV the box fills the same space, but y falls from 1 to 0 as v grows.
                double p[3] = {double(i), double(FlipV ? 1 - j : j), double(k)};
                if (Skew)
                    Map(i, j, k, p);
                for (int c = 0; c < 3; c++)
                    tv->Points[c + 1][idx] = p[c] + Offset[c];
            }
    VPObjectStruct *obj = VPGenTRIVARObject(tv);
    // The export writes this name as the trivariate attribute of a boundary condition.
    VPSetObjectName(obj, Name);
    return obj;
}

// An arrangement with a material and a field, ready for trivariates.
int NewArrangement()
{
    int id = 0;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns int.
    EXPECT_TRUE(TrivIGANewArrangement(&id));
    TrivIGAMaterialStruct *m = TrivIGAParseMaterial("id = 1, name = Steel, type = linear, E = 210");
    EXPECT_TRUE(TrivIGAAddMaterial(id, m));
    // The parsed material remains the caller's to free. The arrangement does not depend on it
    // afterwards: the export test still finds Steel in the file.
    VornFree(m);
    // The field refers to the material by its id. Trivariates built below with -1 as their
    // material get this one.
    EXPECT_TRUE(TrivIGANewField(id, "id = 1, material = 1"));
    return id;
}

// Both arguments are plain x, y, z triples. In a TrivIGACtrlPtStruct these start at Coords[1],
// hence the callers' &Coords[1].
double Gap(const double *A, const double *B)
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

const double kOrigin[3] = {0, 0, 0};

TEST(TrivIGAAnalysis, RefinedCubeElementsReproduceTheMap)
{
    const int arr = NewArrangement();
    VPObjectStruct *box = Box(kOrigin, "box");
    const int id = TrivIGANewTV(arr, box);
    ASSERT_GT(id, 0);
    const VPObjectStruct *tv = TrivIGADataManagerGetTrivariate(id);
    ASSERT_NE(tv, nullptr);
    EXPECT_EQ(TrivIGADataManagerGetTrivID(tv), id);
    ASSERT_NE(TrivIGATVRefine(arr, id, CAGD_CONST_U_DIR, 0.5), nullptr);
    // Looked up again by id, since the pointer obtained before the refinement may no longer be the
    // current trivariate.
    tv = TrivIGADataManagerGetTrivariate(id);
    int n[3];
    ASSERT_TRUE(TrivIGAGetNumBzrElements(arr, tv, &n[0], &n[1], &n[2]));
    // The knot at 0.5 cuts the single u span in two, while v and w keep their one element.
    EXPECT_EQ(n[0], 2);
    EXPECT_EQ(n[1], 1);
    EXPECT_EQ(n[2], 1);
    // Intervals count from 0, so 1 is the second half of u.
    const double *span = TrivIGAGetKnotInterval(arr, tv, CAGD_CONST_U_DIR, 1);
    ASSERT_NE(span, nullptr);
    EXPECT_DOUBLE_EQ(span[0], 0.5);
    EXPECT_DOUBLE_EQ(span[1], 1.0);
    // Element e covers u in [e / 2, (e + 1) / 2]: its Bezier corners are the
    // map's values there, and evaluation at local coordinates is the map.
    for (int e = 0; e < 2; e++) {
        // The array belongs to the caller and is freed after the corners have been checked.
        TrivIGACtrlPtStruct *pts = TrivIGAGetBzrElementCtrlPts(arr, tv, e, 0, 0);
        ASSERT_NE(pts, nullptr);
        for (int k = 0; k < 2; k++)
            for (int j = 0; j < 2; j++)
                for (int i = 0; i < 2; i++) {
                    double want[3];
                    Map(0.5 * (e + i), j, k, want);
                    // The element's points are stored with u fastest, then v, then w. For e = 1
                    // and i = 0 the expected u is 0.5 * (1 + 0) = 0.5.
                    EXPECT_LT(Gap(&pts[i + 2 * j + 4 * k].Coords[1], want), 1e-12);
                }
        VornFree(pts);
        for (double s : {0.0, 0.3, 1.0}) {
            TrivIGACtrlPtStruct r;
            ASSERT_TRUE(TrivIGATVEvalToData(arr, tv, e, 0, 0, 0, s, 0.7, 0.4, &r));
            double want[3];
            // s is local to the element: 0.3 in element 1 is u = 0.65. s = 1 in element 0 and s =
            // 0 in element 1 are both u = 0.5, so the joint is checked from either side.
            Map(0.5 * (e + s), 0.7, 0.4, want);
            EXPECT_LT(Gap(&r.Coords[1], want), 1e-12);
        }
    }
    // Two elements have the indices 0 and 1; index 2 gives null and leaves an error code on the
    // arrangement.
    EXPECT_EQ(TrivIGAGetBzrElementCtrlPts(arr, tv, 2, 0, 0), nullptr);
    EXPECT_EQ(TrivIGAGetLastError(arr, 1), TRIV_IGA_ERR_BAD_INDEX);
    VPFreeObject(box);
    TrivIGAFreeArrangement(arr);
    // Freeing the arrangement also takes its trivariates out of the data manager, so the old id
    // finds nothing.
    EXPECT_EQ(TrivIGADataManagerGetTrivariate(id), nullptr);
}

TEST(TrivIGAAnalysis, DegreeRaisedAndRefinedKeepTheShapeAndBasisSumsToOne)
{
    const int arr = NewArrangement();
    VPObjectStruct *box = Box(kOrigin, "box");
    const int id = TrivIGANewTV(arr, box);
    ASSERT_NE(TrivIGATDegreeRaise(arr, id, CAGD_CONST_V_DIR), nullptr);
    ASSERT_NE(TrivIGATDegreeRaise(arr, id, CAGD_CONST_V_DIR), nullptr);
    ASSERT_NE(TrivIGATVRefine(arr, id, CAGD_CONST_V_DIR, 0.25), nullptr);
    const TrivTVStruct *g = TrivIGAGetTV(arr, id);
    ASSERT_NE(g, nullptr);
    // Two raises take the order in v from 2 to 4 with four control points, and the inserted knot
    // adds a fifth.
    EXPECT_EQ(g->VOrder, 4);
    EXPECT_EQ(g->VLength, 5);
    const VPObjectStruct *tv = TrivIGADataManagerGetTrivariate(id);
    for (double u : {0.0, 0.35, 1.0})
        for (double v : {0.1, 0.6, 1.0})
            for (double w : {0.0, 0.9}) {
                // v = 0.1 lies in element 0 of [0, 0.25], the others in [0.25, 1].
                const int e = v < 0.25 ? 0 : 1;
                // Maps v to the local range of its element: v = 0.1 becomes 0.4 in element 0, and
                // v = 1 becomes 1 in element 1.
                const double lv = e == 0 ? v / 0.25 : (v - 0.25) / 0.75;
                TrivIGACtrlPtStruct r;
                ASSERT_TRUE(TrivIGATVEvalToData(arr, tv, 0, e, 0, 0, u, lv, w, &r));
                double want[3];
                Map(u, v, w, want);
                EXPECT_LT(Gap(&r.Coords[1], want), 1e-12);
            }
    // One slot for each basis function of order 4; a further raise in v would need larger arrays.
    double b[4], d[4];
    for (int e = 0; e < 2; e++)
        for (double t : {0.0, 0.2, 0.5, 1.0}) {
            ASSERT_TRUE(TrivIGATVEvalBasis(arr, tv, e, CAGD_CONST_V_DIR, 0, t, b));
            ASSERT_TRUE(TrivIGATVEvalBasis(arr, tv, e, CAGD_CONST_V_DIR, 1, t, d));
            EXPECT_NEAR(b[0] + b[1] + b[2] + b[3], 1.0, 1e-12);
            // The functions sum to 1 at any parameter, so their derivatives must cancel out. The
            // bound is looser than for the values because the slopes reach 12 in size.
            EXPECT_NEAR(d[0] + d[1] + d[2] + d[3], 0.0, 1e-9);
            // Basis values cannot be negative; the small margin allows for rounding.
            for (double x : b)
                EXPECT_GE(x, -1e-15);
        }
    // At the start of element 0 the first function alone is 1 and its slope
    // is -(order - 1) / (first non-zero knot span) = -3 / 0.25.
    ASSERT_TRUE(TrivIGATVEvalBasis(arr, tv, 0, CAGD_CONST_V_DIR, 0, 0.0, b));
    ASSERT_TRUE(TrivIGATVEvalBasis(arr, tv, 0, CAGD_CONST_V_DIR, 1, 0.0, d));
    EXPECT_NEAR(b[0], 1.0, 1e-12);
    // The slope is taken along the knot vector's own parameter. Measured in the local coordinate
    // from 0 to 1 it would be -3.
    EXPECT_NEAR(d[0], -12.0, 1e-9);
    VPFreeObject(box);
    TrivIGAFreeArrangement(arr);
}

TEST(TrivIGAAnalysis, SharedFacesShareControlPointIdsAndMoveTogether)
{
    // Two boxes meeting at x = 1, of orders 2 and then 3 everywhere: the
    // shared face has 2 x 2 and then 3 x 3 control points.
    struct Row {
        // Unique counts the points of both boxes with the common face taken once: 8 + 8 - 4 = 12
        // at order 2 and 27 + 27 - 9 = 45 at order 3.
        int Raise, Unique, FacePts;
    };
    for (const Row &row : {Row{0, 12, 4}, Row{1, 45, 9}}) {
        const int arr = NewArrangement();
        const double right[3] = {1, 0, 0};
        VPObjectStruct *a = Box(kOrigin, "a", false), *b = Box(right, "b", false);
        const int ia = TrivIGANewTV(arr, a), ib = TrivIGANewTV(arr, b);
        for (int r = 0; r < row.Raise; r++)
            for (CagdSrfDirType d : {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR}) {
                TrivIGATDegreeRaise(arr, ia, d);
                TrivIGATDegreeRaise(arr, ib, d);
            }
        // Before the arrangement is complete there are no control-point ids to return, so the call
        // gives null and an error code.
        EXPECT_EQ(TrivIGAGetTVCtlPtsIndices(arr, ia), nullptr);
        EXPECT_EQ(TrivIGAGetLastError(arr, 1), TRIV_IGA_ERR_NOT_COMPLETE);
        ASSERT_TRUE(TrivIGAArrangementComplete(arr));
        int maxTv, maxCtl, maxField;
        ASSERT_TRUE(TrivIGAGetGlblMaxIDs(arr, &maxTv, &maxCtl, &maxField));
        EXPECT_EQ(maxCtl, row.Unique);
        // b was added after a and has the higher id.
        EXPECT_EQ(maxTv, ib);
        EXPECT_EQ(maxField, 1);
        // Faces are numbered from 0 here: 1 is a's u-max face and 0 is b's u-min face, the two
        // that touch at x = 1. A negative entry ends each returned list.
        int *fa = TrivIGAGetTVFaceCtlPtsIDs(arr, ia, 1), *fb = TrivIGAGetTVFaceCtlPtsIDs(arr, ib, 0);
        ASSERT_NE(fa, nullptr);
        ASSERT_NE(fb, nullptr);
        // Sets make the comparison independent of the order in which each face lists its points. A
        // repeated id would make the size fall short of FacePts.
        std::set<int> sa, sb;
        for (int i = 0; fa[i] >= 0; i++)
            sa.insert(fa[i]);
        for (int i = 0; fb[i] >= 0; i++)
            sb.insert(fb[i]);
        EXPECT_EQ(static_cast<int>(sa.size()), row.FacePts);
        EXPECT_EQ(sa, sb);
        VornFree(fa);
        VornFree(fb);
        // The corner (1, 0, 0) is A's u-max corner and B's origin: moved by
        // its id, both trivariates move.
        int *all = TrivIGAGetTVCtlPtsIndices(arr, ib);
        ASSERT_NE(all, nullptr);
        // Zeroed first, so that the move has no x or y part and only Coords[3], the z part, is set
        // below.
        TrivIGACtrlPtStruct move{};
        move.PType = CAGD_PT_E3_TYPE;
        // The first index of b belongs to its corner (0, 0, 0) in parameters, which lies at x = 1.
        move.ID = all[0];
        move.Coords[3] = 0.25;
        VornFree(all);
        ASSERT_TRUE(TrivIGAUpdateCtrlPtsPositions(arr, 1, &move));
        const TrivTVStruct *ta = TrivIGAGetTV(arr, ia), *tb = TrivIGAGetTV(arr, ib);
        // (Evaluation of a polynomial trivariate gives x, y, z.)
        EXPECT_NEAR(TrivTVEval(ta, 1, 0, 0)[2], 0.25, 1e-12);
        EXPECT_NEAR(TrivTVEval(tb, 0, 0, 0)[2], 0.25, 1e-12);
        TrivIGACtrlPtStruct got;
        ASSERT_TRUE(TrivIGAGetCtlPt(arr, move.ID, &got));
        // The update adds to the old position: x is still 1 although the move had 0 there, and z
        // went from 0 to 0.25.
        EXPECT_NEAR(got.Coords[1], 1.0, 1e-12);
        EXPECT_NEAR(got.Coords[3], 0.25, 1e-12);
        // An unknown id moves nothing.
        TrivIGACtrlPtStruct bad[2] = {move, move};
        // Ids run up to Unique, so the next number belongs to no point.
        bad[1].ID = row.Unique + 1;
        // This call sets positions instead of adding to them. Had the valid first entry been
        // applied, the corner would now be at (0, 0, 0.25), so x = 1 below shows that the list was
        // refused as a whole.
        EXPECT_FALSE(TrivIGASetCtrlPtsPositions(arr, 2, bad));
        EXPECT_EQ(TrivIGAGetLastError(arr, 1), TRIV_IGA_ERR_NO_CTLPT);
        EXPECT_NEAR(TrivTVEval(TrivIGAGetTV(arr, ia), 1, 0, 0)[0], 1.0, 1e-12);
        VPFreeObject(a);
        VPFreeObject(b);
        TrivIGAFreeArrangement(arr);
    }
}

TEST(TrivIGAAnalysis, NeighboursByFaceEdgeAndCorner)
{
    const int arr = NewArrangement();
    // One neighbour of A with the expected result. A box that shares a face also counts as an edge
    // and a corner neighbour, and one that shares an edge also counts as a corner neighbour.
    struct Row {
        double Offset[3];
        bool FlipV;
        int AFace, Face, Bits; // A's face it lies across (-1 none), its own face, the flags
        bool Edge, Vertex;
    };
    const Row rows[] = {
        // Across A's u-max face, its v running back: A's first free direction
        // on that face (v) is reversed on it.
        {{1, 0, 0}, true, 1, 0, 1, true, true},
        {{0, 1, 0}, false, 3, 2, 0, true, true},   // across v-max, the same way round
        {{1, 1, 0}, false, -1, 0, 0, true, true},  // an edge along w
        {{1, 1, 1}, false, -1, 0, 0, false, true}, // one corner
        {{3, 0, 0}, false, -1, 0, 0, false, false}, // apart
    };
    // objs starts with A itself, so ids[i] belongs to rows[i] and to objs[i + 1].
    std::vector<VPObjectStruct *> objs{Box(kOrigin, "a", false)};
    const int ia = TrivIGANewTV(arr, objs[0]);
    std::vector<int> ids;
    for (const Row &r : rows) {
        objs.push_back(Box(r.Offset, ("n" + std::to_string(ids.size())).c_str(), false, r.FlipV));
        ids.push_back(TrivIGANewTV(arr, objs.back()));
    }
    const VPObjectStruct *a = TrivIGADataManagerGetTrivariate(ia);
    // One entry for each face of A, indexed by the face number from 0 to 5.
    TrivIGANeighborStruct nb[6];
    ASSERT_TRUE(TrivIGAGetFaceNeighboringTVs(arr, a, nb));
    // Both lists end with a 0, which is not a valid id, and are the caller's to free.
    int *edge = TrivIGAGetEdgeNeighboringTVs(arr, a), *vrtx = TrivIGAGetVrtxNeighboringTVs(arr, a);
    ASSERT_NE(edge, nullptr);
    ASSERT_NE(vrtx, nullptr);
    std::set<int> se, sv;
    for (int i = 0; edge[i] != 0; i++)
        se.insert(edge[i]);
    for (int i = 0; vrtx[i] != 0; i++)
        sv.insert(vrtx[i]);
    VornFree(edge);
    VornFree(vrtx);
    std::set<int> faced;
    for (size_t i = 0; i < ids.size(); i++) {
        const Row &r = rows[i];
        EXPECT_EQ(se.count(ids[i]) == 1, r.Edge) << "row " << i;
        EXPECT_EQ(sv.count(ids[i]) == 1, r.Vertex) << "row " << i;
        if (r.AFace < 0)
            continue;
        faced.insert(r.AFace);
        const TrivIGANeighborStruct &n = nb[r.AFace];
        EXPECT_EQ(TrivIGADataManagerGetTrivID(n.TV), ids[i]) << "row " << i;
        EXPECT_EQ(n.Face, TRIV_U_MIN_BNDRY + r.Face) << "row " << i;
        // The shifts bind tighter than the bitwise or, so the flags become bits 0, 1 and 2. The
        // first row expects 1, which means only the first direction is reversed.
        EXPECT_EQ(n.FirstReversed | n.SecondReversed << 1 | n.Swapped << 2, r.Bits) << "row " << i;
    }
    // Faces 1 and 3 have a box across them. The other four must be empty, so a box that only
    // touches an edge or a corner of A must not be listed here.
    for (int f = 0; f < 6; f++) {
        if (faced.count(f) == 0) {
            EXPECT_EQ(nb[f].TV, nullptr) << "face " << f;
        }
    }
    for (VPObjectStruct *o : objs)
        VPFreeObject(o);
    TrivIGAFreeArrangement(arr);
}

TEST(TrivIGAAnalysis, TrivariatesBuiltInPlace)
{
    const int arr = NewArrangement();
    // A bilinear patch over [0, 1]^2 in z = 0.
    CagdSrfStruct *srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            // These corners give S(u, v) = (u, v + 0.5u, 0), the formula that the expected points
            // below are built from.
            srf->Points[1][i + 2 * j] = i;
            srf->Points[2][i + 2 * j] = j + 0.5 * i;
            srf->Points[3][i + 2 * j] = 0;
        }
    // Along the quadratic Bezier (0, 0, 0), (1, 0, 1), (2, 0, 0), which is
    // C(w) = (2w, 0, 2w(1 - w)).
    CagdCrvStruct *crv = BzrCrvNew(3, CAGD_PT_E3_TYPE);
    const double cp[3][3] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 0}};
    for (int i = 0; i < 3; i++)
        for (int c = 0; c < 3; c++)
            crv->Points[c + 1][i] = cp[i][c];
    const int ext = TrivIGAExtrudeTV2(arr, srf, crv, -1);
    ASSERT_GT(ext, 0);
    const TrivTVStruct *tv = TrivIGAGetTV(arr, ext);
    for (double u : {0.0, 0.4, 1.0})
        for (double v : {0.2, 1.0})
            for (double w : {0.0, 0.5, 0.8}) {
                const double *p = TrivTVEval(tv, u, v, w);
                // The sweep adds the curve to the patch, S(u, v) + C(w). At w = 0.5 the curve
                // contributes (1, 0, 0.5).
                const double want[3] = {u + 2 * w, v + 0.5 * u, 2 * w * (1 - w)};
                EXPECT_LT(Gap(p, want), 1e-12);
            }
    // The extrusion was given -1 and takes material 1 of the arrangement, while the revolved
    // trivariate below names 7 and keeps it.
    EXPECT_EQ(TrivIGAGetMaterial(arr, ext), 1);

    // Revolved a quarter turn about the axis through (3, 0, 0) along y: every
    // point keeps its height along the axis and its distance from it.
    const double axisPt[3] = {3, 0, 0}, axisDir[3] = {0, 1, 0};
    const int rev = TrivIGATVofRevol(arr, srf, axisPt, axisDir, 0, 90, 0, 7);
    ASSERT_GT(rev, 0);
    EXPECT_EQ(TrivIGAGetMaterial(arr, rev), 7);
    tv = TrivIGAGetTV(arr, rev);
    double d[6];
    // The range of w is read back and not assumed, and f then runs over it from 0 to 1.
    ASSERT_TRUE(TrivTVDomain(tv, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]));
    for (double u : {0.0, 0.6})
        for (double v : {0.3, 1.0})
            for (double f : {0.0, 0.5, 1.0}) {
                const double *p = TrivTVEval(tv, u, v, d[4] + f * (d[5] - d[4]));
                // The revolved trivariate is rational, so p[0] is the weight and the coordinates
                // must be divided by it.
                const double e[3] = {p[1] / p[0], p[2] / p[0], p[3] / p[0]};
                EXPECT_NEAR(e[1], v + 0.5 * u, 1e-12);
                // The axis passes through x = 3, z = 0, so a patch point at x = u is 3 - u away
                // from it: 2.4 for u = 0.6. The angle that belongs to f is not tested.
                EXPECT_NEAR(std::hypot(e[0] - 3, e[2]), 3 - u, 1e-12);
            }

    // Defaults: w over [0, 2], order 3, spans of at most 0.5 -> 4 elements.
    ASSERT_TRUE(TrivIGASetDefaultDomain(arr, CAGD_CONST_W_DIR, 0, 2));
    ASSERT_TRUE(TrivIGASetDefaultSeeding(arr, CAGD_CONST_W_DIR, 0.5, 3));
    const int ex = TrivIGAExtrudeTV(arr, srf, 0, 0, 1, -1);
    ASSERT_GT(ex, 0);
    tv = TrivIGAGetTV(arr, ex);
    EXPECT_EQ(tv->WOrder, 3);
    int n[3];
    ASSERT_TRUE(TrivIGAGetNumBzrElements(arr, TrivIGADataManagerGetTrivariate(ex), &n[0], &n[1],
                                         &n[2]));
    // The domain has length 2 and the spans may be at most 0.5 long, which gives 2 / 0.5 = 4
    // elements.
    EXPECT_EQ(n[2], 4);
    // w = 1.5 is three quarters of the way through [0, 2], so the point has moved by 0.75 of the
    // vector (0, 0, 1) from S(1, 1) = (1, 1.5, 0).
    const double *p = TrivTVEval(tv, 1, 1, 1.5);
    const double want[3] = {1, 1.5, 0.75};
    EXPECT_LT(Gap(p, want), 1e-12);

    // Layers: the patch moved by two translations, passed through.
    VornHmgnMatType mats[2];
    MatGenMatTrans(0, 0, 1, mats[0]);
    MatGenMatTrans(0, 0, 3, mats[1]);
    // The defaults stay with the arrangement after a trivariate is built, so they are set back to
    // zero before the layers are made.
    ASSERT_TRUE(TrivIGASetDefaultSeeding(arr, CAGD_CONST_W_DIR, 0, 0));
    ASSERT_TRUE(TrivIGASetDefaultDomain(arr, CAGD_CONST_W_DIR, 0, 0));
    const int lay = TrivIGATVFromSurfaces2(arr, srf, mats, 2, 2, 0, -1);
    ASSERT_GT(lay, 0);
    tv = TrivIGAGetTV(arr, lay);
    ASSERT_TRUE(TrivTVDomain(tv, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]));
    // The patch lies in z = 0, so the two ends show the translations alone: 1 in the first layer
    // and 3 in the last.
    EXPECT_NEAR(TrivTVEval(tv, 0.5, 0.5, d[4])[2], 1.0, 1e-12);
    EXPECT_NEAR(TrivTVEval(tv, 0.5, 0.5, d[5])[2], 3.0, 1e-12);
    // A single layer is too few for order 2. The builders report failure by returning 0 instead of
    // an id.
    EXPECT_EQ(TrivIGATVFromSurfaces2(arr, srf, mats, 1, 2, 0, -1), 0);
    EXPECT_EQ(TrivIGAGetLastError(arr, 1), TRIV_IGA_ERR_BAD_INPUT);

    // The patch and the curve were passed to several builders and are still the test's own to
    // free.
    CagdSrfFree(srf);
    CagdCrvFree(crv);
    TrivIGAFreeArrangement(arr);
}

TEST(TrivIGAAnalysis, BoundaryFacesByPointAndExportThatReadsBack)
{
    const int arr = NewArrangement();
    VPObjectStruct *a = Box(kOrigin, "a", false);
    const int ia = TrivIGANewTV(arr, a);
    int tvId = 0, face = 0;
    const double onTop[3] = {0.5, 0.25, 1}, inside[3] = {0.5, 0.5, 0.5};
    // Without a given trivariate the search covers the arrangement, and both the id and the face
    // are returned.
    ASSERT_TRUE(TrivIGAGetBoundaryFaceByPtToData(arr, nullptr, onTop, &tvId, &face));
    EXPECT_EQ(tvId, ia);
    EXPECT_EQ(face, TRIV_W_MAX_BNDRY);
    // The centre of the box lies on none of its faces, so the lookup fails.
    EXPECT_FALSE(TrivIGAGetBoundaryFaceByPtToData(arr, nullptr, inside, &tvId, &face));
    const VPObjectStruct *tv = TrivIGADataManagerGetTrivariate(ia);
    // The point lies at z = 1 and selects the w-max face, the same face that the next call names
    // directly.
    ASSERT_TRUE(TrivIGAAddBoundaryFaceByPt(arr, tv, onTop, 1, "z", -0.5));
    ASSERT_TRUE(TrivIGAAddBoundaryFace2(arr, tv, TRIV_W_MAX_BNDRY, 1, "z", -0.25));
    ASSERT_TRUE(TrivIGAArrangementComplete(arr));
    const std::string f1 = Scratch("one.xml"), f2 = Scratch("two.xml");
    ASSERT_TRUE(TrivIGAExportToXML(arr, f1.c_str(), ""));
    const std::string first = ReadAll(f1);
    // The second condition replaced the first on the same face.
    EXPECT_NE(first.find("<prescribe trivariate=\"a\" face=\"w_max\" bc=\"z\" value=\"-0.25\"/>"),
              std::string::npos);
    // The replaced value must be gone from the file; the text -0.25 does not contain -0.5, so the
    // search cannot hit the new value by mistake.
    EXPECT_EQ(first.find("-0.5"), std::string::npos);
    // Exported again with its own export as the template: the same file.
    ASSERT_TRUE(TrivIGAExportToXML(arr, f2.c_str(), f1.c_str()));
    // Compared as whole texts, so a material or condition written twice, once from the template
    // and once from the arrangement, would be noticed.
    EXPECT_EQ(ReadAll(f2), first);
    TrivIGAMaterialStruct *mats = nullptr;
    int count = 0;
    ASSERT_TRUE(TrivIGALoadMaterialXML(f1.c_str(), &mats, &count));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(mats[0].Id, 1);
    EXPECT_STREQ(mats[0].Name, "Steel");
    EXPECT_STREQ(mats[0].Type, "linear");
    ASSERT_EQ(mats[0].NumProps, 1);
    // The property was given as E and comes back in lower case, while its value stays text.
    EXPECT_STREQ(mats[0].Props[0].Name, "e");
    EXPECT_STREQ(mats[0].Props[0].Value, "210");
    // One call releases the whole result, including the property that was read through mats[0].
    VornFree(mats);
    std::remove(f1.c_str());
    std::remove(f2.c_str());
    // A trivariate of another arrangement is no trivariate of this one.
    const int other = NewArrangement();
    // tvId and face serve merely as output slots here, and their earlier values no longer matter.
    EXPECT_FALSE(TrivIGAGetCtlPtIDRange(other, tv, &tvId, &face));
    EXPECT_EQ(TrivIGAGetLastError(other, 1), TRIV_IGA_ERR_NO_TV);
    EXPECT_STREQ(VornTrivIGADescribeError(TRIV_IGA_ERR_NO_TV), "No such trivariate in the arrangement");
    VPFreeObject(a);
    // tv points into this arrangement, so it must not be freed before the lookup through the other
    // one is done.
    TrivIGAFreeArrangement(arr);
    TrivIGAFreeArrangement(other);
}

} // namespace iga_analysis_test
