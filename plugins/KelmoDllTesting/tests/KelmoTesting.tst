; expect exit 0
; expect file Tests/MOVED.vtd
; expect text 20.0 0.0 0.0 1.0
; Loads a point, moves it by 10 along x twice and saves it by name: the
; saved object carries both moves in its object matrix (the second move is
; handed the moved point's transformed copy and still moves the point).
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Box.vtd"
IWidgetMajor=1 String="Moved"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_TRANSFORM"
IWidgetMajor=0 ObjectName="MOVED"
IWidgetMajor=1 Selection=0
IWidgetMajor=2 Numeric=10
CnstrctState="OK"
Action="VRN_MDLR_TESTING_TRANSFORM"
IWidgetMajor=0 ObjectName="MOVED"
IWidgetMajor=1 Selection=0
IWidgetMajor=2 Numeric=10
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="MOVED"
IWidgetMajor=1 Bool=0
CnstrctState="OK"
