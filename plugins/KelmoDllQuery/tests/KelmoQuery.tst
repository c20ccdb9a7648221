; expect exit 0
; expect file Tests/Query.vtd
; expect text [NUMBER 6
; Loads a unit cube mesh, asks for its surface area (the result keeps its
; default name) and saves the number.
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "UnitCube.vtd"
IWidgetMajor=1 String="Cube"
CnstrctState="OK"
Action="VRN_MDLR_QUERY_AREA"
IWidgetMajor=1 ObjectName="CUBE"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="Query"
IWidgetMajor=1 Bool=1
CnstrctState="OK"
