; expect exit 0
; expect file Tests/BBOX.vtd
; expect number -0.70947 0.0005
; A bar of 2 x 1 x 0.5 centred at the origin is taken by "3D Geometry
; Deformation"; its controller is as long as the bar's diagonal,
; L = sqrt(4 + 1 + 0.25) = sqrt(5.25) = 2.29129, along x. A Shift press on
; the sphere at the rod's right end (x = L/2 = 1.14564), which the testing
; view draws at pixel (333, 229) of its 961-pixel-wide view, then a drag of
; P = 100 pixels to the left on the same row, scales the length by
; 10^(-2P/W) = 10^(-200/961) = 0.61927 (the pointer runs from -1 to 1 over
; the view's width, so the drag is 2P/W of it): L' = 1.41894. The rod stays
; straight along x, so the volume's sections stay square to x and follow
; each other; the bar's points beyond x = -L'/2 are clamped to that end.
; After OK the bar's bounding box (queried and saved) starts at
; XMin = -L'/2 = -0.709468. The tolerance is about 1.5 pixels of view
; width (one pixel of W moves XMin by 0.00035); the bar untouched would
; give -1.
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Bar.vtd"
IWidgetMajor=1 String="Bar"
CnstrctState="OK"
Action="VRN_MDLR_DEFORM_GEOM_3D"
IWidgetMajor=0 String="Bent"
IWidgetMajor=3 Numeric=0.5
IWidgetMajor=1 ObjectName="BAR"
MouseEvent=333 229 4 0 0 0 1
MouseEvent=283 229 4 0 0 0 64
MouseEvent=233 229 4 0 0 0 64
MouseEvent=233 229 4 0 0 0 2
CnstrctState="OK"
Action="VRN_MDLR_QUERY_BBOX"
IWidgetMajor=1 ObjectName="BENT"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="BBOX"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
