; expect exit 0
; expect file Tests/SKETCHED.vtd
; expect text [VRN_DSP_ATTR_AUX_PARAMS "\"SPHERE\""]
; expect text [VRN_ATTR_SKETCH_POINTS
; expect text [VRN_ATTR_SKETCH_PARAM_POINTS
; expect text [VRN_MDLR_ATTR_UV_CURVE
; A unit sphere is loaded and a Ctrl stroke is drawn across it in the view:
; OK commits the curve fitted in the sphere's parameter domain and mapped
; onto it, which is saved by its name with the points it was drawn from and
; the surface it lies on.
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Sphere.vtd"
IWidgetMajor=1 String="Sphere"
CnstrctState="OK"
Action="VRN_MDLR_CRV_SKTCH"
IWidgetMajor=0 String="Sketched"
IWidgetMajor=3 Numeric=0.5
MouseEvent=380 340 2 0 0 0 1
MouseEvent=380 340 2 0 0 0 64
MouseEvent=400 356 2 0 0 0 64
MouseEvent=420 367 2 0 0 0 64
MouseEvent=440 369 2 0 0 0 64
MouseEvent=460 360 2 0 0 0 64
MouseEvent=480 344 2 0 0 0 64
MouseEvent=500 327 2 0 0 0 64
MouseEvent=520 314 2 0 0 0 64
MouseEvent=540 311 2 0 0 0 64
MouseEvent=560 317 2 0 0 0 64
MouseEvent=580 332 2 0 0 0 64
MouseEvent=580 340 2 0 0 0 2
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="SKETCHED"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
