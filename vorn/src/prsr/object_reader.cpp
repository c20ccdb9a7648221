// The object level of the reader: objects, attributes, names, lists and the
// scalar kinds; record kinds are dispatched to the other reader files.
#include "prsr/object_reader.h"

#include <string>

#include "prsr/format_keywords.h"
#include "prsr/object_writer.h"
#include "prsr/vp_settings.h"

namespace vorn::prsr {

namespace {

// One form per record; the bare form ("[CURVE]") adds none.
template <typename T, auto FreeListFn, typename ReadOne, typename Generate>
VPObjectStruct *ReadChainObject(TokenSource &Src, const char *Keyword, const char *Name,
                                ReadOne Read, Generate Gen)
{
    // The chain owns the records until the object is made. If a later record or the generator
    // fails, unwinding frees those already read with FreeListFn; releasing before Made returns
    // would leak them.
    OwnedChain<T, FreeListFn> chain;
    do {
        // The first record is read without a test because the caller has already seen its keyword.
        // Further forms with the same keyword join the chain in file order, so two curve forms in
        // one object become a chain of two curves.
        chain.Append(Read());
    } while (Src.Peek().Kind == TokenKind::Open && SameKeyword(Src.Peek().Text, Keyword));
    VPObjectStruct *obj = Made(Gen(Name, chain.Head(), nullptr));
    chain.Release();
    return obj;
}

// Ties the keyword that opens a body to the object kind it produces and to the method that reads
// it.
struct BodyKeyword {
    const char *Keyword;
    VPObjStructType Kind;
    bool HoldsRecords; // a chain of records, one form each
};

// Searched by keyword in ReadBody and by kind in BodyKeywordOf. Lists and poly bodies are missing
// because ReadBody handles them before it looks here. A new row also needs its own case in
// ReadScalarBody or ReadRecordBody, whose default branches would otherwise read it as an instance
// or a voxel model.
constexpr BodyKeyword kBodies[] = {
    {kw::Undef, VP_OBJ_UNDEF, false},         {kw::Number, VP_OBJ_NUMERIC, false},
    {kw::Point, VP_OBJ_POINT, false},         {kw::Vector, VP_OBJ_VECTOR, false},
    {kw::Plane, VP_OBJ_PLANE, false},         {kw::Matrix, VP_OBJ_MATRIX, false},
    {kw::String, VP_OBJ_STRING, false},       {kw::CtlPt, VP_OBJ_CTLPT, false},
    {kw::Instance, VP_OBJ_INSTANCE, false},   {kw::Curve, VP_OBJ_CURVE, true},
    {kw::Surface, VP_OBJ_SURFACE, true},      {kw::TrimSrf, VP_OBJ_TRIMSRF, true},
    {kw::Trivar, VP_OBJ_TRIVAR, true},        {kw::TriSrf, VP_OBJ_TRISRF, true},
    {kw::Model, VP_OBJ_MODEL, true},          {kw::MultiVar, VP_OBJ_MULTIVAR, true},
    {kw::VModel, VP_OBJ_VMODEL, true},        {kw::VoxelModel, VP_OBJ_VXL_VMODEL, true},
};

// Needed for messages only, so a kind without a row gives an empty string instead of an error.
const char *BodyKeywordOf(VPObjStructType Kind)
{
    for (const BodyKeyword &body : kBodies)
        if (body.Kind == Kind)
            return body.Keyword;
    return "";
}

// A list's attributes reach the elements (and their elements) that do not
// carry an attribute of that name themselves: an element's own value wins,
// so a hidden light stays hidden inside a visible light list.
void SpreadListAttributes(VPObjectStruct *List)
{
    // The element array ends with a null entry, and may itself be null when the list has no
    // elements.
    const VPListObjectStruct &lst = List->U.Lst;
    for (int i = 0; lst.PObjList != nullptr && lst.PObjList[i] != nullptr; ++i) {
        VPObjectStruct *element = lst.PObjList[i];
        // Copies are added at the end, after the element's own attributes and in the list's order.
        // An element with its own color inside a list with color and width receives just the
        // width.
        VornAttribStruct **tail = &element->Attr;
        while (*tail != nullptr)
            tail = &(*tail)->Pnext;
        for (const VornAttribStruct *a = List->Attr; a != nullptr; a = a->Pnext) {
            const char *name = AttrGetAttribName(a);
            // The search also sees copies added in earlier rounds, so if the list repeats a name,
            // its first attribute is the one passed on.
            if (name == nullptr || AttrFindAttribute(element->Attr, name) != nullptr)
                continue;
            if (VornAttribStruct *copy = AttrCopyOneAttribute(a)) {
                // The copy must not keep a link into the chain it was copied from.
                copy->Pnext = nullptr;
                *tail = copy;
                tail = &copy->Pnext;
            }
        }
        // An inner list has already spread its own attributes when its ReadObject ended, so this
        // pass only carries down what it has now inherited. With color 1 on the outer list and 2
        // on the inner, the leaves already hold 2 and keep it.
        if (element->ObjType == VP_OBJ_LIST_OBJ && element->Attr != nullptr)
            SpreadListAttributes(element);
    }
}

} // namespace

// Null means the regular end of the input; anything else that is not an object is an error.
VPObjectStruct *ObjectReader::ReadTopObject()
{
    if (src_.Peek().Kind == TokenKind::End)
        return nullptr;
    if (!PeekOpen(kw::Object))
        Fail("expected [OBJECT at the top level, found " + DescribeToken(src_.Peek()));
    return ReadObject(0);
}

// Reads attributes, an optional name, one body and the closing bracket, in this order. Depth is
// the nesting level of objects, not of brackets, and also the index of this object's slot in
// names_.
VPObjectStruct *ObjectReader::ReadObject(int Depth)
{
    // Raised as a final error, which Refuse does not skip, so the whole read stops instead of
    // losing one element.
    if (Depth >= kMaxObjectDepth)
        FailFinally("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    ExpectOpen(kw::Object, "an object");
    if (names_.size() <= static_cast<size_t>(Depth))
        names_.resize(static_cast<size_t>(Depth) + 1);
    // The slot may still hold the name of an earlier object at this depth; without the reset,
    // Refuse could report a failure in the attributes under that name.
    names_[static_cast<size_t>(Depth)].reset();
    OwnedAttrs attrs = ReadAttributes(Depth);
    std::string name;
    bool named = false;
    const Token &t = src_.Peek();
    if (t.Kind == TokenKind::Word || t.Kind == TokenKind::String) {
        name = TakeText("object name");
        named = true;
        // Stored before the body is read, so that Refuse can still name the object after the local
        // variables are gone.
        names_[static_cast<size_t>(Depth)] = name;
    }
    // The attributes stay with their own owner until there is an object to take them, so a failure
    // in the body frees them.
    OwnedObject obj(ReadBody(named ? name.c_str() : nullptr, Depth));
    attrs.MoveTo(obj->Attr);
    ExpectClose(named ? ("the object \"" + Printable(name) + "\"").c_str() : "the object");
    // Spreading waits until the list is closed, when all its elements and their own attributes are
    // known.
    if (obj->ObjType == VP_OBJ_LIST_OBJ && obj->Attr != nullptr && PropagateAttrs())
        SpreadListAttributes(obj.get());
    return obj.release();
}

// An opening token carries the word that follows the bracket. It is empty before a quoted name,
// which is always an attribute; a word is one unless EndsAttributes claims it for a body. An
// attribute named like such a keyword therefore has to be quoted.
bool ObjectReader::PeekAttribute()
{
    const Token &t = src_.Peek();
    return t.Kind == TokenKind::Open && (t.Text.empty() || !EndsAttributes(t.Text));
}

OwnedAttrs ObjectReader::ReadAttributes(int Depth)
{
    OwnedAttrs attrs;
    while (PeekAttribute())
        ReadAttribute(attrs.Slot(), Depth);
    return attrs;
}

// The kind of the value token decides the type of the attribute. The form holds one value, and the
// closing bracket is checked once at the end for all cases.
void ObjectReader::ReadAttribute(VornAttribStruct **Attrs, int Depth)
{
    std::string name = TakeText("attribute name");
    // No word after the bracket means the name is quoted and comes as the next token.
    if (name.empty()) {
        const Token &quoted = src_.Peek();
        if (quoted.Kind != TokenKind::String)
            Fail("expected an attribute name after '[', found " + DescribeToken(quoted));
        name = TakeText("attribute name");
        if (name.empty())
            Fail("empty attribute name");
    }
    // Vertices may carry attributes each: the message is made only on failure.
    auto what = [&name] { return "the attribute \"" + Printable(name) + "\""; };
    const Token &value = src_.Peek();
    switch (value.Kind) {
    case TokenKind::Integer:
        AttrSetIntAttrib(Attrs, name.c_str(), src_.Next().Integer);
        break;
    case TokenKind::Real:
        AttrSetRealAttrib(Attrs, name.c_str(), src_.Next().Real);
        break;
    case TokenKind::Word:
        // A bare word is left to ReadReal, which either accepts it as a number or fails.
        AttrSetRealAttrib(Attrs, name.c_str(), ReadReal("attribute value"));
        break;
    case TokenKind::String: {
        // The string has to be taken before the next token can be seen. If an object follows, that
        // object becomes the value and the string is dropped.
        std::string text = TakeText("string value");
        // The scene file's caption form: a string before an object value.
        if (PeekOpen(kw::Object))
            AttrSetObjAttrib(Attrs, name.c_str(), ReadObject(Depth + 1), FALSE);
        else
            AttrSetStrAttrib(Attrs, name.c_str(), text.c_str());
        break;
    }
    case TokenKind::Open:
        if (SameKeyword(value.Text, kw::UV)) {
            src_.Next();
            float u = ReadFloat("UV value");
            float v = ReadFloat("UV value");
            // Closes the inner UV form only; the attribute's own bracket is taken at the end of
            // the method.
            ExpectClose("the UV value");
            AttrSetUVAttrib(Attrs, name.c_str(), u, v);
        } else if (SameKeyword(value.Text, kw::Object)) {
            AttrSetObjAttrib(Attrs, name.c_str(), ReadObject(Depth + 1), FALSE);
        } else {
            Fail("bad value of " + what() + ": " + DescribeToken(value));
        }
        break;
    default:
        Fail(what() + " has no value, found " + DescribeToken(value));
    }
    // A second value is caught here, since each case above takes exactly one.
    if (src_.Peek().Kind != TokenKind::Close)
        Fail("expected ']' closing " + what() + ", found " + DescribeToken(src_.Peek()));
    src_.Next();
}

// Picks the reader by the token ahead without consuming it, so each reader starts at the opening
// bracket of its form.
VPObjectStruct *ObjectReader::ReadBody(const char *Name, int Depth)
{
    const Token &t = src_.Peek();
    if (t.Kind == TokenKind::Close)
        return Made(VPAllocObject(Name, VP_OBJ_LIST_OBJ, nullptr)); // an empty list
    if (t.Kind != TokenKind::Open)
        Fail("expected the body of the object, found " + DescribeToken(t));
    // A nested object where the body belongs makes this object a list.
    if (SameKeyword(t.Text, kw::Object))
        return ReadListBody(Name, Depth);
    if (PolyKindFromKeyword(t.Text) >= 0)
        return ReadPolyBody(Name, Depth);
    for (const BodyKeyword &body : kBodies) {
        if (!SameKeyword(t.Text, body.Keyword))
            continue;
        return body.HoldsRecords ? ReadRecordBody(Name, body.Kind, Depth)
                                 : ReadScalarBody(Name, body.Kind, Depth);
    }
    Fail("unknown keyword \"" + Printable(t.Text) + "\" where the object's body belongs");
}

// Decides whether reading can go on after a failed list element. True means the element was
// skipped to its closing bracket and recorded; false means the caller must let the error through.
// Depth is the element's object level, while Start.Level is the bracket depth before it.
bool ObjectReader::Refuse(const FormatError &Error, const ObjectStart &Start, int Depth)
{
    // Only the first error is kept, and it is kept even when the read is then given up.
    if (!first_)
        first_.emplace(src_.Where(), Error.What);
    const int level = Start.Level;
    // Nothing of the object taken (or a guard tripped): no place to go on from.
    if (Error.Final || src_.Depth() <= level)
        return false;
    Refusal refusal{Start.Where, {}, false, src_.Where(), Error.What};
    // ReadObject may have failed before it made a slot for this depth; that counts as having no
    // name.
    const std::optional<std::string> &known =
        static_cast<size_t>(Depth) < names_.size() ? names_[static_cast<size_t>(Depth)]
                                                   : std::optional<std::string>();
    if (known) {
        refusal.Name = *known;
        refusal.Named = true;
    }
    // The rest of the object up to its closing bracket. Its name, when the
    // failure came before it, is the first word or string directly inside
    // it (attributes and bodies are bracketed).
    try {
        // The element's own bracket lies at level + 1. With Start.Level 1, a name is looked for at
        // depth 2 only, and the loop ends when the closing bracket brings the depth back to 1.
        while (src_.Depth() > level) {
            const Token &t = src_.Peek();
            if (t.Kind == TokenKind::End)
                return false;
            if (!refusal.Named && src_.Depth() == level + 1 &&
                (t.Kind == TokenKind::Word || t.Kind == TokenKind::String)) {
                // Copied, because the token's text need not outlive the step to the next token.
                refusal.Name = std::string(t.Text);
                refusal.Named = true;
            }
            src_.Next();
        }
    } catch (const FormatError &) {
        return false; // the input itself is broken past the object
    }
    // Start.Refused is the number of refusals when the element began. With 3 then and 2 more from
    // inside it, the vector goes back to 3 and this element becomes the fourth.
    refusals_.resize(Start.Refused); // the whole object is left out, with them
    refusals_.push_back(std::move(refusal));
    return true;
}

// Reads elements until something other than an object follows, and leaves it to ReadObject to
// insist on the closing bracket. A failed element costs only itself if Refuse can skip it.
VPObjectStruct *ObjectReader::ReadListBody(const char *Name, int Depth)
{
    OwnedObject list(Made(VPAllocObject(Name, VP_OBJ_LIST_OBJ, nullptr)));
    int count = 0;
    while (PeekOpen(kw::Object)) {
        // Must be taken before ReadObject consumes anything: Refuse needs the position, bracket
        // depth and refusal count from before the element.
        const ObjectStart start = Start();
        OwnedObject element;
        try {
            element.reset(ReadObject(Depth + 1));
        } catch (const FormatError &e) {
            if (!Refuse(e, start, Depth + 1))
                throw;
            continue;
        }
        // Ownership passes to the list only once the element is seen in its slot; if it is not
        // there, the element is still freed here. Skipped elements are not counted, so count is
        // always the index of the next free slot.
        VPListObjectAppend(list.get(), element.get());
        const VPListObjectStruct &lst = list->U.Lst;
        if (lst.PObjList == nullptr || count >= lst.ListMaxLen || lst.PObjList[count] != element.get())
            Fail("cannot add an element to the list");
        element.release();
        ++count;
    }
    return list.release();
}

// Each case reads exactly the values its kind needs, and the shared end of the method then demands
// the closing bracket.
VPObjectStruct *ObjectReader::ReadScalarBody(const char *Name, VPObjStructType Kind, int Depth)
{
    src_.Next(); // the keyword
    double values[CAGD_MAX_PT_SIZE] = {}; // the longest scalar form: a P18 control point
    OwnedObject obj;
    switch (Kind) {
    case VP_OBJ_UNDEF:
        obj.reset(Made(VPAllocObject(Name, VP_OBJ_UNDEF, nullptr)));
        break;
    case VP_OBJ_NUMERIC:
        values[0] = ReadReal("value");
        obj.reset(Made(VPGenNumObject(Name, values, nullptr)));
        break;
    case VP_OBJ_POINT:
        ReadReals(values, 3, "point coordinate");
        obj.reset(Made(VPGenPtObject(Name, values, nullptr)));
        break;
    case VP_OBJ_VECTOR:
        ReadReals(values, 3, "vector coordinate");
        obj.reset(Made(VPGenVecObject(Name, values, nullptr)));
        break;
    case VP_OBJ_PLANE:
        ReadReals(values, 4, "plane coefficient");
        obj.reset(Made(VPGenPlaneObject(Name, values, nullptr)));
        break;
    case VP_OBJ_MATRIX: {
        VornHmgnMatType mat;
        // The 16 entries fill the matrix row by row, so the fifth number read goes to mat[1][0].
        ReadReals(&mat[0][0], 16, "matrix entry");
        obj.reset(Made(VPGenMatObject(Name, mat, nullptr)));
        break;
    }
    case VP_OBJ_STRING: {
        const Token &t = src_.Peek();
        // The text must be quoted; a bare word is refused here, although an instance accepts one
        // as its name.
        if (t.Kind != TokenKind::String)
            Fail("expected the quoted text of a string object, found " + DescribeToken(t));
        std::string text = TakeText("string value");
        obj.reset(Made(VPGenStrObject(Name, text.c_str(), nullptr)));
        break;
    }
    case VP_OBJ_CTLPT: {
        // A control point has attributes inside its own form, ahead of the point type. They go to
        // the control point, not to the object around it, and the type then sets how many
        // coordinates are read.
        OwnedAttrs attrs = ReadAttributes(Depth);
        CagdPointType pType = ReadPointType();
        ReadReals(values, CAGD_PT_SIZE(pType), "control point coordinate");
        obj.reset(Made(VPGenCtlPtObject(Name, pType, values, nullptr)));
        attrs.MoveTo(obj->U.CtlPt.Attr);
        break;
    }
    default: { // VP_OBJ_INSTANCE
        const Token &t = src_.Peek();
        if (t.Kind != TokenKind::Word && t.Kind != TokenKind::String)
            Fail("expected the name of the instanced object, found " + DescribeToken(t));
        std::string instanced = TakeText("instanced object's name");
        VornHmgnMatType mat;
        ReadReals(&mat[0][0], 16, "matrix entry");
        obj.reset(Made(VPGenInstncObject(Name, instanced.c_str(), mat, nullptr)));
        break;
    }
    }
    // A surplus value, such as a fourth number in a point, ends up here.
    const Token &extra = src_.Peek();
    if (extra.Kind != TokenKind::Close)
        Fail(std::string("too many values in the ") + BodyKeywordOf(Kind) + " form, found " +
             DescribeToken(extra));
    // Takes the bracket of the form; the object's own bracket is left for ReadObject.
    src_.Next();
    return obj.release();
}

// Each case matches a record type with its reader, its free function and the generator of its
// object; these must agree, as the chain is freed by that function on failure. Unlike
// ReadScalarBody, the keyword is not consumed here, because each record in the chain begins with
// its own.
VPObjectStruct *ObjectReader::ReadRecordBody(const char *Name, VPObjStructType Kind, int Depth)
{
    switch (Kind) {
    case VP_OBJ_CURVE:
        return ReadChainObject<CagdCrvStruct, CagdCrvFreeList>(
            src_, kw::Curve, Name, [&] { return ReadCurve(Depth); }, VPGenCrvObject);
    case VP_OBJ_SURFACE:
        return ReadChainObject<CagdSrfStruct, CagdSrfFreeList>(
            src_, kw::Surface, Name, [&] { return ReadSurface(Depth); }, VPGenSrfObject);
    case VP_OBJ_TRIMSRF:
        return ReadChainObject<TrimSrfStruct, TrimSrfFreeList>(
            src_, kw::TrimSrf, Name, [&] { return ReadTrimSrf(Depth); }, VPGenTrimSrfObject);
    case VP_OBJ_TRIVAR:
        return ReadChainObject<TrivTVStruct, TrivTVFreeList>(
            src_, kw::Trivar, Name, [&] { return ReadTrivar(Depth); }, VPGenTrivarObject);
    case VP_OBJ_TRISRF:
        return ReadChainObject<TrngTriangSrfStruct, TrngTriSrfFreeList>(
            src_, kw::TriSrf, Name, [&] { return ReadTriSrf(Depth); }, VPGenTriSrfObject);
    case VP_OBJ_MODEL:
        return ReadChainObject<MdlModelStruct, MdlModelFreeList>(
            src_, kw::Model, Name, [&] { return ReadModel(Depth); }, VPGenModelObject);
    case VP_OBJ_MULTIVAR:
        return ReadChainObject<MvarMVStruct, MvarMVFreeList>(
            src_, kw::MultiVar, Name, [&] { return ReadMultiVar(Depth); }, VPGenMultiVarObject);
    case VP_OBJ_VMODEL:
        return ReadChainObject<VMdlVModelStruct, VMdlVModelFreeList>(
            src_, kw::VModel, Name, [&] { return ReadVModel(Depth); }, VPGenVModelObject);
    // Reached for voxel models, the one record kind in kBodies without a case above.
    default:
        return ReadChainObject<VMdlVoxelVModelStruct, VMdlVoxelVModelFreeList>(
            src_, kw::VoxelModel, Name, [&] { return ReadVoxels(Depth); },
            VPGenVoxelVModelObject);
    }
}

} // namespace vorn::prsr
