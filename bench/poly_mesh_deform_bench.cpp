// One drag motion of the mesh editor on a 20 000-triangle grid (the start
// state's polygons copied, refined under the pull and moved) against copying
// those polygons once: the motion's price in copies.
#include <benchmark/benchmark.h>

#include "KelmoDllPolyMeshEdit.h"
#include "VrnMdlrPolyTriangles.h"
#include "geom.h"
#include "prim.h"

namespace
{

// 100 x 100 squares over -1..1 on z = 0, as 20 000 triangles.
VPObjectStruct *TriangleGrid()
{
    VPPolygonStruct *polys = nullptr;
    const double h = 0.02;
    for (int i = 0; i < 100; i++)
        for (int j = 0; j < 100; j++) {
            const double x = -1 + i * h, y = -1 + j * h, x1 = -1 + (i + 1) * h,
                         y1 = -1 + (j + 1) * h;
            const double c[4][3] = {{x, y, 0}, {x1, y, 0}, {x1, y1, 0}, {x, y1, 0}};
            polys = PrimGenPolygon4Vrtx(c[0], c[1], c[2], c[3], nullptr, nullptr, polys);
        }
    VPObjectStruct *grid = VPGenPOLYObject(polys);
    VrnMdlrTriangulatePolys(grid);
    return grid;
}

struct DragState {
    VrnMdlrFuncTableStruct Row{};
    VrnMdlrFuncInfoStruct Record{};
    VrnMdlrPolyMeshEditLclClass *Data = nullptr;

    DragState()
    {
        Record.FuncTbl = &Row;
        Data = new VrnMdlrPolyMeshEditLclClass(&Record);
        Record.LclData(Data);
        Data->LocalObject = TriangleGrid();
        Data->ObjectStart = VPCopyObject(nullptr, Data->LocalObject, TRUE);
        Data->DeformDir[0][2] = 1; // pulled up along the normal at the centre
        Data->DragVec[0][2] = 0.3;
        PolyMeshEditComputeWeights(&Record);
    }
    ~DragState() { delete Data; }
};

void BM_DragMotion(benchmark::State &State)
{
    DragState drag;
    for (auto _ : State) {
        VPFreePolygonList(drag.Data->LocalObject->U.Pl);
        drag.Data->LocalObject->U.Pl = VPCopyPolygonList(drag.Data->ObjectStart->U.Pl);
        PolyMeshEditDeformMesh(&drag.Record);
        benchmark::DoNotOptimize(drag.Data->LocalObject->U.Pl);
    }
}
BENCHMARK(BM_DragMotion)->Unit(benchmark::kMillisecond);

void BM_CopyPolygons(benchmark::State &State)
{
    DragState drag;
    for (auto _ : State) {
        VPPolygonStruct *copy = VPCopyPolygonList(drag.Data->ObjectStart->U.Pl);
        benchmark::DoNotOptimize(copy);
        VPFreePolygonList(copy);
    }
}
BENCHMARK(BM_CopyPolygons)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
