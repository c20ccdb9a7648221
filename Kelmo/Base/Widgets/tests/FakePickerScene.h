// A small scene for the object picker: named objects with a kernel type, a
// hidden flag and members, under one geometry folder.
#ifndef KELMO_BASE_TESTS_FAKE_PICKER_SCENE_H
#define KELMO_BASE_TESTS_FAKE_PICKER_SCENE_H

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "VrnDspObjPickerSource.h"
#include "vp.h"

class FakePickerObject : public VrnDspPickerObject
{
  public:
    FakePickerObject(std::string Name, int KernelType) : Name(std::move(Name)), Type(KernelType) {}

    std::string GetName() const override { return Name; }
    bool IsHidden() const override { return Hidden; }
    int GetKernelType() const override { return Type; }
    int GetMemberCount() const override { return int(Members.size()); }
    const VrnDspPickerObject *GetMember(int Index) const override
    {
        // An index outside the list gives null instead of reading past its end.
        return Index >= 0 && Index < int(Members.size()) ? Members[size_t(Index)].get() : nullptr;
    }

    // The returned reference survives later additions: the vector moves its pointers when it
    // grows, not the objects.
    FakePickerObject &Add(std::string MemberName, int KernelType)
    {
        Members.push_back(std::make_unique<FakePickerObject>(std::move(MemberName), KernelType));
        return *Members.back();
    }
    // A list named Name of Count curves named "<Name>_<i>" (i from 1).
    FakePickerObject &AddCurveList(const std::string &ListName, int Count)
    {
        FakePickerObject &list = Add(ListName, VP_OBJ_LIST_OBJ);
        for (int i = 1; i <= Count; i++)
            list.Add(ListName + "_" + std::to_string(i), VP_OBJ_CURVE);
        return list;
    }
    // Drops every direct member of that exact name together with its own members; references to
    // them are dead afterwards. Deeper levels are not searched.
    void Remove(const std::string &MemberName)
    {
        std::erase_if(Members, [&](const auto &member) { return member->Name == MemberName; });
    }

    std::string Name;
    int Type;
    bool Hidden = false;
    std::vector<std::unique_ptr<FakePickerObject>> Members;
};

class FakePickerScene : public VrnDspObjPickerSource
{
  public:
    const VrnDspPickerObject *GetGeometryFolder() const override
    {
        // Clearing HasFolder imitates a program without a geometry folder, even if Folder has
        // members.
        return HasFolder ? &Folder : nullptr;
    }
    bool ShowSelectionOnHidden() const override { return ShowHidden; }
    bool IsFunctionRegistered(const std::string &StringId) const override
    {
        return Registered.count(StringId) != 0;
    }

    FakePickerObject Folder{"Geometry", VP_OBJ_LIST_OBJ};
    bool HasFolder = true;
    bool ShowHidden = true;
    std::set<std::string> Registered;
};

// Installs a scene as the picker's source for one scope.
struct InstalledPickerScene {
    InstalledPickerScene() { VrnDspSetObjPickerSource(&Scene); }
    // Runs before Scene is destroyed, so the picker is not left with a dangling source. It sets
    // null, not an earlier source, so these scopes must not be nested.
    ~InstalledPickerScene() { VrnDspSetObjPickerSource(nullptr); }
    InstalledPickerScene(const InstalledPickerScene &) = delete;
    InstalledPickerScene &operator=(const InstalledPickerScene &) = delete;

    FakePickerScene Scene;
};

#endif
