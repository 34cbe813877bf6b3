#pragma once
// Result codes of the automation interfaces, with the platform's names and values.

#include <cstdint>

namespace ole {

using HResult = std::int32_t;

// The codes are written as unsigned hex, since 0x80004001 exceeds the signed range; the cast makes
// it -2147467263.
constexpr HResult MakeHResult(std::uint32_t bits) { return static_cast<HResult>(bits); }
constexpr bool Succeeded(HResult hr) { return hr >= 0; }
constexpr bool Failed(HResult hr) { return hr < 0; }

constexpr HResult S_OK = 0;
constexpr HResult S_FALSE = 1;
constexpr HResult E_NOTIMPL = MakeHResult(0x80004001);
constexpr HResult E_NOINTERFACE = MakeHResult(0x80004002);
constexpr HResult E_FAIL = MakeHResult(0x80004005);
constexpr HResult E_UNEXPECTED = MakeHResult(0x8000FFFF);
constexpr HResult E_OUTOFMEMORY = MakeHResult(0x8007000E);
constexpr HResult E_INVALIDARG = MakeHResult(0x80070057);
constexpr HResult DISP_E_MEMBERNOTFOUND = MakeHResult(0x80020003);
constexpr HResult DISP_E_TYPEMISMATCH = MakeHResult(0x80020005);
constexpr HResult DISP_E_UNKNOWNNAME = MakeHResult(0x80020006);
constexpr HResult DISP_E_EXCEPTION = MakeHResult(0x80020009);
constexpr HResult DISP_E_BADPARAMCOUNT = MakeHResult(0x8002000E);
constexpr HResult CO_E_CLASSSTRING = MakeHResult(0x800401F3);
constexpr HResult CO_E_APPNOTFOUND = MakeHResult(0x800401F5);

}  // namespace ole
