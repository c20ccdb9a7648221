; expect exit 0
; expect file Tests/Moved.vtd
; expect text [POINT 11 2 3]
; Loads a point, moves it by 10 along x and saves it by name.
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Box.vtd"
IWidgetMajor=1 String="Moved"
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
