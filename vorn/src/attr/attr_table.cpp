// The fixed attribute id <-> name table.
//
// Data files write attributes by name and read them back by name, so every id
// a caller uses must map to a name and back. The table below lists the ids the
// program, its plug-ins and the script built-ins use, sorted by id:
//  - the names the program itself shows or sets by name are kept as they are
//    ("invisible", "rgb", "transp", "ptexture", "pmovie", "OGL_OBJ_PROPS", ...);
//  - the scene database's own ids keep their VRN_DSP_ATTR_* names;
//  - the others get a VRN_ATTR_* name that says what the value is;
//  - names the program sets by name with no id of their own ("color",
//    "dwidth", "intensity", "MVMSInfo") get ids above those the program uses.
// Ids without an entry are written as "_id<n>" and read back to n, so any id
// from 3 up survives a file round trip. Names are unique without regard to
// case and never start with '_' (that prefix marks transient by-name
// attributes and the "_id<n>" form).
#include <strings.h>

#include <algorithm>
#include <array>
#include <climits>
#include <mutex>
#include <string>
#include <unordered_map>

#include "attr/attr_internal.h"
#include "common/exception_guard.h"

namespace {

// The names are string literals, so AttrIDGetAttribName can hand them out without any lifetime
// limit.
struct IdName {
    VornAttrIDType Id;
    const char *Name;
};

// A new entry goes in at its place by id. Files that already hold the "_id<n>" form of that id
// still read back to it, because the form is parsed whether or not an entry exists. Renaming an
// entry is different: the old name no longer maps to the id and comes back as a by-string
// attribute.
constexpr IdName kTable[] = {
    {8, "VRN_ATTR_ANIM_MATRIX"},
    {12, "VRN_ATTR_POLYGONAL_FORM"},
    {16, "VRN_DSP_ATTR_TEMP_KEEP_OUT"},
    {17, "VRN_DSP_ATTR_TEMP_OWNER"},
    {20, "VRN_ATTR_POLYGON_CACHE_4"},
    {25, "VRN_DSP_ATTR_UNSELECTABLE"},
    {40, "VRN_ATTR_CURVATURE_PREP"},
    {41, "VRN_ATTR_ORIG_VERTICES"},
    {43, "VRN_ATTR_STRING_GEOMETRY"},
    {45, "VRN_ATTR_TEXTURE_ALPHA"},
    {46, "VRN_ATTR_TEXTURE_HEIGHT"},
    {49, "VRN_ATTR_TEXTURE_GL_NAME"},
    {50, "VRN_ATTR_TEXTURE_GL_NAME_TO_DELETE"},
    {51, "VRN_ATTR_TEXTURE_PIXELS"},
    {53, "VRN_ATTR_TEXTURE_WIDTH"},
    {62, "VRN_ATTR_POLYGON_CACHE_3"},
    {63, "VRN_ATTR_POLYLINE_CACHE"},
    {64, "VRN_ATTR_CURVE_POLYLINES"},
    {66, "VRN_ATTR_ANIM_VISIBILITY"},
    {72, "VRN_DSP_ATTR_XFORMED_COPY"},
    {76, "VRN_ATTR_MELT_FACTOR"},
    {77, "VRN_ATTR_BOOL_MODEL"},
    {79, "VRN_ATTR_MOVIE_ALPHA"},
    {80, "VRN_ATTR_MOVIE_HEIGHT"},
    {82, "VRN_ATTR_MOVIE_FRAME_COUNT"},
    {83, "VRN_ATTR_MOVIE_LOOP"},
    {86, "VRN_ATTR_MOVIE_FRAME_NAMES"},
    {87, "VRN_ATTR_MOVIE_IMAGES"},
    {88, "VRN_ATTR_MOVIE_TIME_RANGE"},
    {89, "VRN_ATTR_MOVIE_WIDTH"},
    {92, "VRN_DSP_ATTR_TEMP_PREVIEW"},
    {100, "VRN_ATTR_IGA_ARRANGEMENT"},
    {101, "VRN_ATTR_ORIG_X"},
    {102, "VRN_ATTR_ORIG_Y"},
    {103, "VRN_ATTR_ORIG_Z"},
    {109, "VRN_ATTR_SCRIPT_POLYGON_CACHE"},
    {110, "VRN_ATTR_POLYGON_CACHE"},
    {111, "VRN_ATTR_POLYGON_CACHE_2"},
    {130, "VRN_DSP_ATTR_MODELING_LIST_XFORM"},
    {135, "VRN_ATTR_BLENDED_NORMALS"},
    {141, "VRN_ATTR_POLYGON_ID"},
    {142, "VRN_ATTR_SRFS_ONLY"},
    {161, "VRN_ATTR_BLEND_COORD_INFO"},
    {172, "VRN_ATTR_SORT_DEPTH"},
    {173, "VRN_ATTR_DRAW_MARKER"},
    {174, "VRN_ATTR_LIGHT_ACTIVE"},
    {178, "VRN_ATTR_ADAP_ISO_MIN_LEVEL"},
    {181, "VRN_ATTR_LIGHT_AMBIENT_ON"},
    {183, "VRN_ATTR_LIGHT_AMBIENT_COLOR"},
    {186, "VRN_ATTR_SPAN_CONE_ANGLE"},
    {188, "VRN_DSP_ATTR_ANIM_CURVES"},
    {189, "VRN_ATTR_ANIM_MATRIX_COPY"},
    {190, "VRN_DSP_ATTR_ANIM_KEYS"},
    {192, "VRN_ATTR_REGION_AREA"},
    {197, "VRN_ATTR_ITEM_INFO"},
    {200, "VRN_ATTR_KNMTCS_BARS"},
    {204, "bgrgb"},
    {208, "VRN_ATTR_TWIN_VERTEX"},
    {221, "VRN_ATTR_SWEEP_TOLERANCE"},
    {226, "VRN_ATTR_CAMERA"},
    {230, "VRN_ATTR_CENTER_POINT"},
    {231, "VRN_ATTR_CIRCLE_RADIUS"},
    {232, "VRN_ATTR_CIRCLE_CENTER_X"},
    {233, "VRN_ATTR_CIRCLE_CENTER_Y"},
    {234, "VRN_ATTR_CAMERA_NEAR_FAR"},
    {235, "VRN_ATTR_KNMTCS_CONSTRAINTS"},
    {239, "VRN_ATTR_CONIC_KIND"},
    {249, "VRN_ATTR_CRV_ARRANGEMENT"},
    {259, "VRN_ATTR_CONTACT_X"},
    {260, "VRN_ATTR_CONTACT_Y"},
    {261, "VRN_ATTR_CONTACT_THETA"},
    {268, "VRN_ATTR_INTERP_POINT_TAG"},
    {269, "VRN_ATTR_VERTEX_WEIGHT"},
    {270, "VRN_ATTR_LIGHT_DIFFUSE_ON"},
    {271, "VRN_ATTR_TILE_NUM_DIRS"},
    {280, "VRN_ATTR_DEPTH_PEEL_BOX"},
    {285, "width"},
    {295, "VRN_ATTR_REV_END_ANGLE"},
    {297, "VRN_ATTR_RULED_FIT_ERROR"},
    {300, "animation"},
    {301, "VRN_ATTR_EXPLODE_ROOT"},
    {302, "VRN_ATTR_EXPLODE_SIZE"},
    {313, "VRN_ATTR_ZERO_POINT_TAG"},
    {320, "VRN_ATTR_FIRST_OBSTACLE"},
    {322, "VRN_ATTR_TESS_FLAT4PLY_ON"},
    {323, "VRN_ATTR_CAMERA_FOV"},
    {326, "VRN_ATTR_GEODESIC_DIST"},
    {328, "VRN_ATTR_SKEL2D_KIND"},
    {331, "GRID_SHADOW_PROPS"},
    {339, "HierItemExpanded"},
    {340, "VRN_ATTR_DEFORM_ZONE"},
    {341, "VRN_ATTR_MATERIAL"},
    {353, "VRN_ATTR_IMPLICIT_SLICER"},
    {357, "VRN_ATTR_SWEEP_FRAME_KIND"},
    {363, "VRN_ATTR_INTER_PARAMS"},
    {365, "VRN_ATTR_INSIDE_TRIANGLE"},
    {367, "invisible"},
    {379, "VRN_DSP_ATTR_NOT_PASTED"},
    {380, "VRN_DSP_ATTR_AUX_PARAMS"},
    {381, "VRN_DSP_ATTR_DEPENDENTS"},
    {382, "VRN_DSP_ATTR_PARAMS"},
    {383, "IsActiveScene"},
    {384, "VRN_ATTR_VOLUME"},
    {387, "VRN_ATTR_ANIM_VISIBILITY_COPY"},
    {395, "VRN_ATTR_INTERP_CURVE_TAG"},
    {397, "VRN_ATTR_EDGE_END"},
    {400, "VRN_ATTR_LIGHT"},
    {404, "VRN_ATTR_CAMERA_LOOK_AT"},
    {405, "VRN_ATTR_FIT_ERROR"},
    {410, "VRN_ATTR_RULED_FIT_ERROR_2"},
    {411, "VRN_ATTR_UPPER_BOUND"},
    {413, "VRN_ATTR_MELT_ROOT"},
    {414, "VRN_ATTR_MELT_DIR"},
    {415, "VRN_ATTR_MELT_FREQUENCY"},
    {416, "VRN_ATTR_VARIANT_NAME"},
    {419, "VRN_ATTR_TRIANGULATE"},
    {420, "VRN_ATTR_LOWER_BOUND"},
    {422, "VRN_ATTR_KEY_MOVE_X"},
    {423, "VRN_ATTR_KEY_MOVE_Y"},
    {424, "VRN_ATTR_KEY_MOVE_Z"},
    {444, "VRN_ATTR_NC_BRIDGE_FEED_RATE"},
    {454, "VRN_ATTR_NC_FEED_RATE"},
    {455, "VRN_ATTR_NC_XY_BRIDGE_GAP"},
    {456, "VRN_ATTR_NC_Z_BRIDGE_GAP"},
    {458, "VRN_ATTR_NC_INT_OPTION_1"},
    {460, "VRN_ATTR_NC_RETRACT_Z"},
    {461, "VRN_ATTR_NC_REVERSE_Z"},
    {462, "VRN_ATTR_NC_TOLERANCE"},
    {463, "VRN_ATTR_NC_INT_OPTION_2"},
    {476, "VRN_DSP_ATTR_OBJECT_MATRIX"},
    {479, "VRN_DSP_ATTR_DB_OBJ_PTR"},
    {482, "OGL_MANAGER_SETUP"},
    {483, "OGL_OBJ_ANIM_PROPS"},
    {484, "OGL_OBJ_PROPS"},
    {485, "OGL_SETUP"},
    {490, "VRN_ATTR_SAVED_COLOR"},
    {492, "VRN_ATTR_VIEW_TAG"},
    {493, "VRN_ATTR_UV_DIRECTION"},
    {494, "VRN_ATTR_LEFT_OUT_VERTEX"},
    {499, "VRN_ATTR_CONTACT_PARAMS"},
    {508, "pmovie"},
    {510, "VRN_ATTR_KNMTCS_POINTS"},
    {511, "VRN_ATTR_POINT_SIZE"},
    {514, "VRN_ATTR_FOOT_POINT_1"},
    {515, "VRN_ATTR_FOOT_POINT_2"},
    {516, "VRN_ATTR_FOOT_POINT_3"},
    {518, "VRN_ATTR_CAMERA_PERSPECTIVE"},
    {519, "VRN_ATTR_TANGENT_PARAM_1"},
    {520, "VRN_ATTR_TANGENT_PARAM_2"},
    {521, "ptexture"},
    {526, "VRN_ATTR_SKETCH_POINTS"},
    {528, "VRN_ATTR_SPAN_RADIUS"},
    {529, "VRN_ATTR_POINT_RADIUS"},
    {531, "VRN_ATTR_NC_TIME"},
    {541, "VRN_ATTR_SAMPLES_SCALE"},
    {544, "rgb"},
    {548, "VRN_ATTR_KEY_ROT_X"},
    {549, "VRN_ATTR_KEY_ROT_Y"},
    {550, "VRN_ATTR_KEY_ROT_Z"},
    {552, "VRN_DSP_ATTR_SAVEABLE"},
    {554, "VRN_ATTR_KEEP_PARAMS"},
    {555, "VRN_ATTR_CAMERA_FACTOR"},
    {556, "SCENE_NAME"},
    {557, "VRN_ATTR_KEY_SCALE"},
    {563, "VRN_ATTR_LAST_OBSTACLE"},
    {564, "VRN_DSP_ATTR_POLY_SELECTED"},
    {565, "VRN_ATTR_PART_LABEL"},
    {574, "VRN_ATTR_TILE_TYPE"},
    {577, "VRN_ATTR_LIGHT_SPECULAR_COLOR"},
    {578, "VRN_ATTR_LIGHT_SPECULAR_ON"},
    {583, "VRN_ATTR_FACE_INDEX"},
    {585, "VRN_ATTR_REV_START_ANGLE"},
    {586, "VRN_ATTR_EDGE_START"},
    {596, "VRN_ATTR_SWEEP_SCALE_ERROR"},
    {601, "VRN_ATTR_FRESH_GRAPH"},
    {604, "VRN_ATTR_TEXT_LINE"},
    {611, "VRN_ATTR_TILE_PERMUTATION"},
    {613, "VRN_ATTR_NC_TOOL"},
    {618, "VRN_ATTR_TRACE_GROUP"},
    {620, "transp"},
    {623, "VRN_ATTR_SOURCE_FACE"},
    {638, "VRN_ATTR_TESS_FLAT4PLY_OFF"},
    {639, "VRN_ATTR_LIGHT_POSITION_KIND"},
    {640, "VRN_ATTR_TESS_CONTROL_1"},
    {649, "VRN_ATTR_CAMERA_UP"},
    {651, "VRN_ATTR_AVERAGED_CONE"},
    {656, "VRN_MDLR_ATTR_UV_CURVE"},
    {658, "VRN_ATTR_SKETCH_PARAM_POINTS"},
    {660, "VRN_ATTR_VERTEX_UV"},
    {662, "VRN_ATTR_TESS_CONTROL_2"},
    {666, "VRN_ATTR_TILE_VEC_1"},
    {667, "VRN_ATTR_TILE_VEC_2"},
    {668, "VRN_ATTR_TILE_VEC_3"},
    {669, "VRN_ATTR_VERTEX_INDEX"},
    {682, "VRN_ATTR_SKEL2D_KEPT"},
    {696, "WINDOWS_MANAGER_SETUP"},
    {703, "VRN_ATTR_SLICE_Z"},
    {711, "color"},
    {712, "dwidth"},
    {713, "intensity"},
    {714, "MVMSInfo"},
};

constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

constexpr bool SameNameIgnoringCase(const char *a, const char *b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (LowerAscii(*a) != LowerAscii(*b))
            return false;
    // The loop stops as soon as one name ends, so this is true only if both ended together: "rgb"
    // against "rgba" compares the terminator with 'a' and fails.
    return *a == *b;
}

// Checks at compile time the rules both lookups depend on, so a misplaced or duplicate entry stops
// the build instead of making a search miss.
constexpr bool TableIsWellFormed()
{
    const std::size_t n = std::size(kTable);
    for (std::size_t i = 0; i < n; ++i) {
        // A leading underscore would let a table name collide with the "_id<n>" form. An empty
        // name is refused too.
        if (kTable[i].Id < vorn::attr::kFirstUserId || kTable[i].Name[0] == '_' ||
            kTable[i].Name[0] == '\0')
            return false;
        // The order must be strict: it rules out duplicate ids and is what the binary search in
        // AttrIDGetAttribName needs.
        if (i > 0 && kTable[i - 1].Id >= kTable[i].Id)
            return false;
        // Starting at i + 1 compares each pair once. The quadratic cost is paid by the compiler,
        // not at run time.
        for (std::size_t j = i + 1; j < n; ++j)
            if (SameNameIgnoringCase(kTable[i].Name, kTable[j].Name))
                return false;
    }
    return true;
}
static_assert(TableIsWellFormed(),
              "attribute table: ids sorted and >= 3, names unique (any case), no leading '_'");

// Table entries ordered by name, for name -> id lookups without allocation.
struct NameIndex {
    // Holds pointers into kTable rather than copies; the table is static, so they stay valid for
    // the whole process.
    std::array<const IdName *, std::size(kTable)> ByName{};
    NameIndex()
    {
        for (std::size_t i = 0; i < std::size(kTable); ++i)
            ByName[i] = &kTable[i];
        // AttrIDGetAttribID searches with this same strcasecmp order, and the two must change
        // together. As names are unique without regard to case, there are no ties and the order is
        // fully determined.
        std::sort(ByName.begin(), ByName.end(), [](const IdName *a, const IdName *b) {
            return strcasecmp(a->Name, b->Name) < 0;
        });
    }
};

const NameIndex &TheNameIndex()
{
    // Built on the first lookup, with the language guaranteeing a single construction even if
    // threads race. Callers that run during static initialization also find it ready.
    static const NameIndex index;
    return index;
}

// "_id<n>" with n written in canonical decimal (no sign, no leading zero) and
// n a user id: the name an id without a table entry is written under.
VornAttrIDType ParseGenericIdName(const char *Name)
{
    // The prefix is accepted in any case, so "_ID300" parses like "_id300". The comparison stops
    // at the terminator, so a name shorter than three characters is not read past its end.
    if (strncasecmp(Name, "_id", 3) != 0)
        return ATTRIB_ID_NONE;
    const char *digits = Name + 3;
    // Turns away "_id", "_id-5" and "_id07" at the first character. Allowing only one way to write
    // the digits keeps two different numerals from naming the same id.
    if (*digits < '1' || *digits > '9')
        return ATTRIB_ID_NONE;
    long long value = 0;
    for (const char *p = digits; *p != '\0'; ++p) {
        // Anything after the digits disqualifies the whole name: "_id12a" is not read as 12.
        if (*p < '0' || *p > '9')
            return ATTRIB_ID_NONE;
        value = value * 10 + (*p - '0');
        // Checked after every digit, so value is at most INT_MAX before the next multiplication
        // and long long cannot overflow however long the name is. "_id2147483648" is refused here
        // where int has 32 bits.
        if (value > INT_MAX)
            return ATTRIB_ID_NONE;
    }
    // The number must also be a user id, so "_id2" gives ATTRIB_ID_NONE, and AttrIDGetAttribID
    // then treats it as an ordinary by-string name.
    return vorn::attr::IsUserId(VornAttrIDType(value)) ? VornAttrIDType(value) : ATTRIB_ID_NONE;
}

// "_id<n>" strings live for the whole process so callers may keep the pointer.
const char *GenericIdName(VornAttrIDType ID)
{
    // Guards the map, which any thread asking for a name may extend.
    static std::mutex guard;
    // Pointers into the strings are handed out, so entries must never be erased or changed. An
    // unordered_map keeps its elements in place when it rehashes; a container that moves them
    // could leave callers with dangling pointers.
    static std::unordered_map<VornAttrIDType, std::string> names;
    std::lock_guard<std::mutex> lock(guard);
    auto it = names.find(ID);
    // The string is built on the first request for an id, so the map grows by one entry per
    // distinct id and repeated calls return the same pointer.
    if (it == names.end())
        it = names.emplace(ID, "_id" + std::to_string(ID)).first;
    return it->second.c_str();
}

} // namespace

extern "C" {

// Sorts a name into one of three outcomes: a table id, the number in an "_id<n>" name, or
// ATTRIB_NAME_BY_STRING for a name the record must carry itself. "WIDTH" gives 285, "_id9" gives 9
// and "foo" gives ATTRIB_NAME_BY_STRING. Only a null name gives ATTRIB_ID_NONE.
VornAttrIDType AttrIDGetAttribID(const char *Name)
{
    if (Name == nullptr)
        return ATTRIB_ID_NONE;
    const auto &byName = TheNameIndex().ByName;
    auto it = std::lower_bound(byName.begin(), byName.end(), Name,
                               [](const IdName *e, const char *n) {
                                   return strcasecmp(e->Name, n) < 0;
                               });
    // The search returns the first entry not ordered before Name, which may be a different name or
    // the end, so equality has to be tested.
    if (it != byName.end() && strcasecmp((*it)->Name, Name) == 0)
        return (*it)->Id;
    // Trying the table first cannot hide a generic name, since no table name starts with an
    // underscore.
    VornAttrIDType generic = ParseGenericIdName(Name);
    return generic != ATTRIB_ID_NONE ? generic : ATTRIB_NAME_BY_STRING;
}

// Gives null for an id without an entry and does not make up the "_id<n>" form; AttrGetAttribName
// adds that. For 9 the search stops at 12, the ids differ, and the result is null.
const char *AttrIDGetAttribName(VornAttrIDType ID)
{
    auto it = std::lower_bound(std::begin(kTable), std::end(kTable), ID,
                               [](const IdName &e, VornAttrIDType id) { return e.Id < id; });
    return it != std::end(kTable) && it->Id == ID ? it->Name : nullptr;
}

const char *AttrGetAttribName(const VornAttribStruct *Attr)
try {
    if (Attr == nullptr)
        return nullptr;
    // This pointer belongs to the record and lasts only as long as it does, whereas the names
    // returned below live for the whole process. Code that keeps a name beyond the record must
    // copy it.
    if (Attr->ID == ATTRIB_NAME_BY_STRING)
        return Attr->Name;
    const char *name = AttrIDGetAttribName(Attr->ID);
    // Building a generic name allocates and may throw, which is why this function has a catch
    // handler that returns null while the two plain lookups have none.
    return name != nullptr ? name : GenericIdName(Attr->ID);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
