// Helpers for records whose members are animatable properties: the const view
// of their member table and the look-up of a member by its property name.
#ifndef VRN_DSP_ANIMATABLE_MEMBERS_H
#define VRN_DSP_ANIMATABLE_MEMBERS_H

#include <array>
#include <cstddef>
#include <cstring>

#include "VrnDspAnimatable.h"

template <std::size_t N>
std::array<const VrnDspAnimatableObjectClass *, N>
VrnDspConstMembers(const std::array<VrnDspAnimatableObjectClass *, N> &Members)
{
    std::array<const VrnDspAnimatableObjectClass *, N> constMembers{};
    for (std::size_t i = 0; i < N; i++)
        constMembers[i] = Members[i];
    return constMembers;
}

// The member whose property name equals Name exactly; null when none does.
template <std::size_t N>
VrnDspAnimatableObjectClass *
VrnDspFindMemberByName(const std::array<VrnDspAnimatableObjectClass *, N> &Members,
                       const char *Name)
{
    if (Name == nullptr)
        return nullptr;
    for (VrnDspAnimatableObjectClass *member : Members)
        if (std::strcmp(member->Name(), Name) == 0)
            return member;
    return nullptr;
}

#endif
