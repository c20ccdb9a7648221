; expect exit 0
; expect file Tests/Cut.vtd
; expect text FVRN_MDLR_PUZZLE_LINEAR_SLICE;
; expect text [POLYGON
; expect file Tests/Maze.vtd
; expect text FVRN_MDLR_PUZZLE_SLOTTED_TUBE;
; expect text [TRIVAR
; A loaded unit cube cut by a dovetail slice and by the slotted tube with
; its default maze, each made by its panel's OK and saved by its name.
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Cube.vtd"
IWidgetMajor=1 String="Cube"
CnstrctState="OK"
Action="VRN_MDLR_PUZZLE_LINEAR_SLICE"
IWidgetMajor=0 String="Cut"
IWidgetMajor=1 ObjectName="CUBE"
IWidgetMajor=3 Numeric=0.7
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="Cut"
IWidgetMajor=1 Bool=0
CnstrctState="OK"
Action="VRN_MDLR_PUZZLE_SLOTTED_TUBE"
IWidgetMajor=0 String="Maze"
IWidgetMajor=1 ObjectName="CUBE"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="Maze"
IWidgetMajor=1 Bool=0
CnstrctState="OK"
