; expect exit 0
; expect file Tests/Journey.vtd
; expect text sym_053
; expect text sym_046
; expect text sym_048
; expect text [NUMBER 6.0]
; Measures the typed pair (0, 0, 0) - (3, 4, 0), then the surface area of a
; unit cube mesh, and saves the geometry folder: the arrow's label is made of
; the glyphs of "5.000000" and the area is 6.
Action="VRN_MDLR_OBJ_MEASURE"
IWidgetMajor=1 IWidgetMinor=0 CtlPtList= Len=1, E7 0 0 0 3 4 0 0
CnstrctState="OK"
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "UnitCube.vtd"
IWidgetMajor=1 String="Cube"
CnstrctState="OK"
Action="VRN_MDLR_QUERY_AREA"
IWidgetMajor=1 ObjectName="CUBE"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="Journey"
IWidgetMajor=1 Bool=1
CnstrctState="OK"
