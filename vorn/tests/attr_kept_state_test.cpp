// Kept states on objects: copies share one record, the last carrier frees it
// once, ending it hands it back and leaves every carrier an ended attribute,
// and it never reaches a file or a script value.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vp.h"

namespace {

constexpr VornAttrIDType kId = 249;

// A state that counts how often it was freed.
int FreedStates = 0;
void FreeCountedState(void *State)
{
    ++FreedStates;
    delete static_cast<int *>(State);
}

std::vector<std::string> Reports;
void RecordReport(const char *Msg) { Reports.emplace_back(Msg); }

struct Counting {
    VornPrintFuncType Previous = VornSetFatalErrorFunc(RecordReport);
    Counting()
    {
        FreedStates = 0;
        Reports.clear();
    }
    ~Counting() { VornSetFatalErrorFunc(Previous); }
};

VPObjectStruct *Carrier() { return VPGenNUMValObject(1.0); }

// A carrier that keeps State (the attribute owns it).
VPObjectStruct *CarrierOf(int *State)
{
    VPObjectStruct *obj = Carrier();
    AttrIDSetObjectKeptState(obj, kId, State, FreeCountedState);
    return obj;
}

TEST(AttrKeptState, CopiesShareOneStateAndTheLastCarrierFreesItOnce)
{
    Counting counting;
    int *state = new int(7);
    VPObjectStruct *original = CarrierOf(state);
    VPObjectStruct *copy = VPCopyObject(nullptr, original, TRUE);
    VPObjectStruct *shared = Carrier();
    AttrIDShareObjectKeptState(shared, copy, kId);
    // Sharing onto an object that already carries it changes nothing.
    AttrIDShareObjectKeptState(shared, original, kId);

    for (const VPObjectStruct *obj : {original, copy, shared})
        EXPECT_EQ(AttrIDGetObjectKeptState(obj, kId), state);
    VPFreeObject(original);
    AttrIDFreeObjectAttribute(shared, kId);
    EXPECT_EQ(FreedStates, 0);
    EXPECT_EQ(AttrIDGetObjectKeptState(copy, kId), state);
    EXPECT_EQ(*static_cast<int *>(AttrIDGetObjectKeptState(copy, kId)), 7);
    VPFreeObject(copy);
    EXPECT_EQ(FreedStates, 1);
    VPFreeObject(shared);
    EXPECT_EQ(FreedStates, 1);
    EXPECT_TRUE(Reports.empty());
}

TEST(AttrKeptState, EndingHandsTheStateBackAndEveryCarrierReadsEnded)
{
    Counting counting;
    int *state = new int(3);
    VPObjectStruct *first = CarrierOf(state);
    VPObjectStruct *second = VPCopyObject(nullptr, first, TRUE);
    VPObjectStruct *plain = Carrier();

    EXPECT_FALSE(AttrIDObjectKeptStateEnded(first, kId));
    EXPECT_EQ(AttrIDEndObjectKeptState(second, kId), state);
    for (const VPObjectStruct *obj : {first, second}) {
        EXPECT_EQ(AttrIDGetObjectKeptState(obj, kId), nullptr);
        EXPECT_TRUE(AttrIDObjectKeptStateEnded(obj, kId));
    }
    // Never kept one: neither a state nor ended.
    EXPECT_EQ(AttrIDGetObjectKeptState(plain, kId), nullptr);
    EXPECT_FALSE(AttrIDObjectKeptStateEnded(plain, kId));
    EXPECT_EQ(AttrIDEndObjectKeptState(first, kId), nullptr);
    EXPECT_EQ(AttrIDEndObjectKeptState(plain, kId), nullptr);

    // The holders go with their carriers; the state is the caller's.
    VPFreeObject(first);
    VPFreeObject(second);
    VPFreeObject(plain);
    EXPECT_EQ(FreedStates, 0);
    FreeCountedState(state);
}

TEST(AttrKeptState, ReplacingOrFailingFreesWhatNoCarrierKeeps)
{
    Counting counting;
    VPObjectStruct *obj = Carrier();
    AttrIDSetObjectKeptState(obj, kId, new int(1), FreeCountedState);
    AttrIDSetObjectKeptState(obj, kId, new int(2), FreeCountedState);
    EXPECT_EQ(FreedStates, 1);
    EXPECT_EQ(*static_cast<int *>(AttrIDGetObjectKeptState(obj, kId)), 2);
    // Another kind of value under the id lets the state go.
    AttrIDSetObjectIntAttrib(obj, kId, 5);
    EXPECT_EQ(FreedStates, 2);
    EXPECT_EQ(AttrIDGetObjectKeptState(obj, kId), nullptr);

    // An id that cannot be stored: reported, and the state is not leaked.
    AttrIDSetObjectKeptState(obj, 1, new int(4), FreeCountedState);
    EXPECT_EQ(FreedStates, 3);
    ASSERT_EQ(Reports.size(), 1u);
    // Nothing to hang it on, or no way to free it: reported, nothing taken.
    int untouched = 0;
    AttrIDSetObjectKeptState(nullptr, kId, &untouched, FreeCountedState);
    AttrIDSetObjectKeptState(obj, kId, &untouched, nullptr);
    EXPECT_EQ(Reports.size(), 3u);
    EXPECT_EQ(FreedStates, 3);
    VPFreeObject(obj);
    EXPECT_EQ(FreedStates, 3);
}

TEST(AttrKeptState, NeverWrittenToFilesNorTurnedIntoAScriptValue)
{
    Counting counting;
    VPObjectStruct *obj = Carrier();
    AttrIDSetObjectRealAttrib(obj, 405, 0.25);
    AttrIDSetObjectKeptState(obj, kId, new int(9), FreeCountedState);

    char *text = VPObjectToString(obj, 0);
    ASSERT_NE(text, nullptr);
    const char *keptName = AttrIDGetAttribName(kId);
    ASSERT_NE(keptName, nullptr);
    EXPECT_EQ(std::strstr(text, keptName), nullptr) << text;
    EXPECT_NE(std::strstr(text, AttrIDGetAttribName(405)), nullptr) << text;
    VornFree(text);

    VPObjectStruct *value = Attr2VornObject(AttrIDFindAttribute(obj->Attr, kId));
    ASSERT_NE(value, nullptr);
    ASSERT_EQ(value->ObjType, VP_OBJ_STRING);
    EXPECT_STREQ(value->U.Str, "_REFPTR_ATTR_NOT_CNVRTED_");
    VPFreeObject(value);
    VPFreeObject(obj);
    EXPECT_EQ(FreedStates, 1);
}

} // namespace
