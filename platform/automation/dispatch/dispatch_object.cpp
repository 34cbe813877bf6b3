/*
 * Serves late-bound calls from a table of handlers filled by AddMember. A caller turns a name into
 * an id with GetIDsOfNames and passes it to Invoke, which checks id and kind, wraps the arguments
 * in a DispatchCall and runs the handler.
 */
#include "platform/automation/dispatch/dispatch_object.h"

#include "platform/rtl/exceptions.h"

#include <new>

namespace ole {

void DispatchCall::ExpectCount(std::size_t count) const
{
    if (count_ != count)
        throw ServerError(DISP_E_BADPARAMCOUNT);
}

const Variant& DispatchCall::Value() const
{
    if (count_ == 0)
        throw ServerError(DISP_E_BADPARAMCOUNT);
    return args_[count_ - 1];
}

void DispatchCall::SetResult(Variant value) const
{
    if (result_)
        *result_ = std::move(value);
}

HResult ReportCurrentException(ExcepInfo* excep, const QString& source) noexcept
{
    auto describe = [&](HResult code, const QString& description) {
        // Without a text, or a place to put it, the bare code is all that can be reported.
        if (description.isEmpty() || !excep)
            return code;
        excep->scode = code;
        excep->source = source;
        excep->description = description;
        return DISP_E_EXCEPTION;
    };
    // Rethrowing sorts the current exception by type. ServerError and bad_alloc must come before
    // std::exception, their base, or their own codes would be lost.
    try {
        throw;
    } catch (const ServerError& e) {
        return describe(e.Code(), e.Description());
    } catch (const rtl::Exception& e) {
        return describe(E_FAIL, e.Message());
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception& e) {
        return describe(E_FAIL, QString::fromUtf8(e.what()));
    } catch (...) {
        return E_UNEXPECTED;
    }
}

DispatchObject::DispatchObject(QString source) : source_(std::move(source)) {}

std::uint32_t DispatchObject::AddRef() noexcept { return ++refs_; }

std::uint32_t DispatchObject::Release() noexcept
{
    // The count is kept in a local because refs_ may not be read after the delete. Each Release
    // must match an earlier AddRef: from zero the unsigned count would wrap.
    const std::uint32_t left = --refs_;
    if (left == 0)
        delete this;
    return left;
}

void DispatchObject::AddMember(const QString& name, unsigned kinds, Handler handler)
{
    members_.push_back(Member{name, kinds, std::move(handler)});
    // The size after the push is the id, so the first member gets 1 and sits at index 0. A name
    // that differs only in case from an earlier one takes over its lookup.
    byFoldedName_.insert(name.toCaseFolded(), static_cast<DispId>(members_.size()));
}

HResult DispatchObject::GetIDsOfNames(const QString& name, DispId* id) noexcept
{
    if (!id)
        return E_INVALIDARG;
    const auto found = byFoldedName_.constFind(name.toCaseFolded());
    if (found == byFoldedName_.constEnd())
        return DISP_E_UNKNOWNNAME;
    *id = found.value();
    return S_OK;
}

HResult DispatchObject::Invoke(DispId id, unsigned kind, const Variant* args, std::size_t count, Variant* result,
                               ExcepInfo* excep) noexcept
{
    if (id < 1 || static_cast<std::size_t>(id) > members_.size())
        return DISP_E_MEMBERNOTFOUND;
    const Member& member = members_[static_cast<std::size_t>(id) - 1];
    // One common bit is enough: kind 3, method or property get, reaches a member declared with 2
    // alone.
    if ((member.kinds & kind) == 0)
        return DISP_E_MEMBERNOTFOUND;
    if (count > 0 && !args)
        return E_INVALIDARG;
    try {
        member.handler(DispatchCall(kind, args, count, result));
        return S_OK;
    } catch (...) {
        return ReportCurrentException(excep, source_);
    }
}

}  // namespace ole
