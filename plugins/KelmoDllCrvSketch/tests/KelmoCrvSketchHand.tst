; expect exit 0
; expect file Tests/HANDSKETCHED.vtd
; expect text [VRN_DSP_ATTR_AUX_PARAMS "\"SPHERE\""]
; expect text [VRN_ATTR_SKETCH_POINTS
; expect text [VRN_ATTR_SKETCH_PARAM_POINTS
; expect text [VRN_MDLR_ATTR_UV_CURVE
; A unit sphere is loaded and Crv Sketch opened on it; a recorded hand
; stroke (spatial events: open, grab along an arc over the sphere, open, OK)
; is played to it, and the OK it ends with commits the curve fitted in the
; sphere's parameter domain, which is saved with the points it was drawn
; from and the surface it lies on.
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Sphere.vtd"
IWidgetMajor=1 String="Sphere"
CnstrctState="OK"
Action="VRN_MDLR_CRV_SKTCH"
IWidgetMajor=0 String="HandSketched"
IWidgetMajor=3 Numeric=0.5
Action="VRN_MDLR_TESTING_PLAY_EVENTS"
IWidgetMajor=0 UniString= "HandStroke.txt"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="HANDSKETCHED"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
