#pragma once
// A base for automation objects: the reference count, the member table with its lookup by name
// without regard to case, and the conversion of what a member's handler raises into the result
// codes of the dispatch interface (no exception leaves Invoke).
//
// A derived object declares each member once, with the kinds of call it answers, and handles
// the call in a function. A call of a kind the member does not answer gets
// DISP_E_MEMBERNOTFOUND. A handler reports an error by raising ServerError (a code, with or
// without a description) or any rtl::Exception (its message becomes the description).
// Objects are created with a count of zero: the first Variant that takes them holds them.

#include "platform/automation/dispatch/dispatch.h"
#include "platform/automation/dispatch/variant.h"

#include <QHash>
#include <QString>
#include <atomic>
#include <exception>
#include <functional>
#include <vector>

namespace ole {

// An error that a server's member reports: with a description it reaches the caller as
// EOleException, without one as EOleSysError of its code.
class ServerError : public std::exception {
public:
    explicit ServerError(HResult code) : code_(code) {}
    explicit ServerError(QString description, HResult code = E_FAIL)
        : code_(code), description_(std::move(description))
    {
    }
    HResult Code() const noexcept { return code_; }
    const QString& Description() const noexcept { return description_; }
    const char* what() const noexcept override { return "ole::ServerError"; }

private:
    HResult code_;
    QString description_;
};

// The call as a member's handler sees it.
class DispatchCall {
public:
    DispatchCall(unsigned kind, const Variant* args, std::size_t count, Variant* result)
        : kind_(kind), args_(args), count_(count), result_(result)
    {
    }
    unsigned Kind() const noexcept { return kind_; }
    bool IsPut() const noexcept { return (kind_ & DISPATCH_PROPERTYPUT) != 0; }
    std::size_t Count() const noexcept { return count_; }
    const Variant& operator[](std::size_t index) const noexcept { return args_[index]; }
    // DISP_E_BADPARAMCOUNT unless the call has exactly count arguments.
    void ExpectCount(std::size_t count) const;
    // For a put: the value put (the last argument).
    const Variant& Value() const;
    // Ignored when the caller wants no result.
    void SetResult(Variant value) const;

private:
    unsigned kind_;
    const Variant* args_;
    std::size_t count_;
    Variant* result_;
};

// The text of the error that the current exception stands for, as the dispatch interface
// reports it: DISP_E_EXCEPTION with excep filled in, or a bare code. For use in a catch block.
HResult ReportCurrentException(ExcepInfo* excep, const QString& source) noexcept;

class DispatchObject : public IDispatch {
public:
    std::uint32_t AddRef() noexcept override;
    std::uint32_t Release() noexcept override;
    HResult GetIDsOfNames(const QString& name, DispId* id) noexcept override;
    HResult Invoke(DispId id, unsigned kind, const Variant* args, std::size_t count, Variant* result,
                   ExcepInfo* excep) noexcept override;

    std::uint32_t RefCount() const noexcept { return refs_.load(); }

protected:
    using Handler = std::function<void(const DispatchCall&)>;

    // source names the object in the errors it reports (ExcepInfo::source).
    explicit DispatchObject(QString source);
    ~DispatchObject() override = default;

    // kinds: the InvokeKind bits the member answers.
    void AddMember(const QString& name, unsigned kinds, Handler handler);

private:
    struct Member {
        QString name;
        unsigned kinds;
        Handler handler;
    };

    QString source_;
    std::vector<Member> members_;
    QHash<QString, DispId> byFoldedName_;
    std::atomic<std::uint32_t> refs_{0};
};

}  // namespace ole
