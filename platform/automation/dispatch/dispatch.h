#pragma once
// The dispatch interface through which automation objects are called late-bound, by member name.
//
// Contract:
// - Reference counting: AddRef and Release count the references that the callers hold; the
//   object ends itself when Release takes the count to zero. Variant does the counting for the
//   system's code.
// - GetIDsOfNames finds a member by its name, without regard to case ("visible" finds
//   "Visible"); DISP_E_UNKNOWNNAME when the object has no such member.
// - Invoke calls the member with a kind (a method, a property get, a property put, or method and
//   property get together: a call without arguments whose result is wanted, which a property
//   answers too) and arguments in the order written at the call site; for a property put the
//   last argument is the value. result is null when the caller wants none. An error with a
//   description is DISP_E_EXCEPTION with excep filled in; any other failure is its own code.
// - No C++ exception leaves these functions: they also serve objects of a loaded module.

#include "platform/automation/dispatch/hresult.h"

#include <QString>
#include <cstddef>
#include <cstdint>

namespace ole {

class Variant;

using DispId = std::int32_t;

enum InvokeKind : unsigned {
    DISPATCH_METHOD = 1,
    DISPATCH_PROPERTYGET = 2,
    DISPATCH_PROPERTYPUT = 4,
};

// What a server says about an error it reports (with DISP_E_EXCEPTION).
struct ExcepInfo {
    HResult scode = 0;
    QString source;
    QString description;
};

class IDispatch {
public:
    virtual std::uint32_t AddRef() noexcept = 0;
    virtual std::uint32_t Release() noexcept = 0;
    virtual HResult GetIDsOfNames(const QString& name, DispId* id) noexcept = 0;
    virtual HResult Invoke(DispId id, unsigned kind, const Variant* args, std::size_t count,
                           Variant* result, ExcepInfo* excep) noexcept = 0;

protected:
    virtual ~IDispatch() = default;
};

}  // namespace ole
