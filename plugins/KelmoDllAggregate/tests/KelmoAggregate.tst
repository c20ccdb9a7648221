; expect exit 0
; expect file Tests/LATTICE.vtd
; expect text [4.0 1.5 0.0]
; expect text [2.0 1.5 0.0]
; expect text [0.5 0.0 0.0]
; Aggregates a loaded half-unit square on a 3 x 2 grid of steps 2 and 1 and
; saves the list: six squares, the last one's far corner at (4.5, 1.5).
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Tile.vtd"
IWidgetMajor=1 String="Tile"
CnstrctState="OK"
Action="VRN_MDLR_AGGREGATE_OBJ_GRID"
IWidgetMajor=0 String="Lattice"
IWidgetMajor=1 ObjectName="TILE"
IWidgetMajor=2 Numeric=2
IWidgetMajor=3 Numeric=1
IWidgetMajor=5 Integer=3
IWidgetMajor=6 Integer=2
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="LATTICE"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
