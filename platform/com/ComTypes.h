// The scalar types, result codes and interface identifiers of our COM-style
// ABI: an in-process server and its client agree on these and on the
// interfaces of ComInterfaces.h, nothing else. Result codes keep the values
// COM gives them, so a code read in a message means what it means elsewhere.
#ifndef KELMO_PLATFORM_COM_TYPES_H
#define KELMO_PLATFORM_COM_TYPES_H

#include <cstdint>
#include <string>

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;
using DWORD = std::uint32_t;

constexpr HRESULT ComResult(std::uint32_t Code) { return static_cast<HRESULT>(Code); }

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = ComResult(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = ComResult(0x80004002u);
inline constexpr HRESULT E_POINTER = ComResult(0x80004003u);
inline constexpr HRESULT E_FAIL = ComResult(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = ComResult(0x8000FFFFu);
inline constexpr HRESULT E_OUTOFMEMORY = ComResult(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = ComResult(0x80070057u);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = ComResult(0x80040110u);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = ComResult(0x80040111u);
inline constexpr HRESULT STG_E_INVALIDFUNCTION = ComResult(0x80030001u);
inline constexpr HRESULT STG_E_ACCESSDENIED = ComResult(0x80030005u);
inline constexpr HRESULT STG_E_READFAULT = ComResult(0x8003001Eu);
inline constexpr HRESULT STG_E_WRITEFAULT = ComResult(0x8003001Du);

constexpr bool ComSucceeded(HRESULT Result) { return Result >= 0; }
constexpr bool ComFailed(HRESULT Result) { return Result < 0; }

// A system error number (0 for success) as a result code of the Win32
// facility: 0x8007 in the high half, the number in the low half.
constexpr HRESULT ComResultFromSystemError(std::uint32_t Code)
{
    return Code == 0 ? S_OK : ComResult(0x80070000u | (Code & 0xFFFFu));
}

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;

bool operator==(const GUID &A, const GUID &B);

// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" in lower-case hexadecimal, the
// form registry keys and values use.
std::string ComGuidToString(const GUID &Id);

inline constexpr IID IID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IClassFactory = {
    0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IStream = {
    0x0000000C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IInitializeWithStream = {
    0xB824B49D, 0x22AC, 0x4161, {0xAC, 0x8A, 0x99, 0x16, 0xE8, 0xFA, 0x3F, 0x7F}};
inline constexpr IID IID_IThumbnailProvider = {
    0xE357FCCD, 0xA995, 0x4576, {0xB0, 0x1F, 0x23, 0x46, 0x30, 0x15, 0x4E, 0x96}};

#endif
