#pragma once
// A stand-in between the code under test and the real "Excel.Application": it forwards every
// call and runs an action of the test just before a given "cells" call, to break or change the
// office at an exact point of an export.

#include "platform/automation/dispatch/variant.h"
#include "platform/automation/ole_registry.h"
#include "platform/automation/spreadsheet_module.h"

#include <atomic>
#include <functional>

namespace orvtest {

// Runs action just before the cells call number trappedCall (counted from 1) is forwarded.
class CellCallTrap : public ole::IDispatch {
public:
    CellCallTrap(ole::Variant inner, int trappedCall, std::function<void()> action)
        : inner_(std::move(inner)), trappedCall_(trappedCall), action_(std::move(action))
    {
    }

    std::uint32_t AddRef() noexcept override { return ++refs_; }
    std::uint32_t Release() noexcept override
    {
        const std::uint32_t left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }
    ole::HResult GetIDsOfNames(const QString& name, ole::DispId* id) noexcept override
    {
        const ole::HResult hr = inner_.DispVal()->GetIDsOfNames(name, id);
        if (name.compare(QLatin1String("cells"), Qt::CaseInsensitive) == 0)
            cellsId_ = *id;
        return hr;
    }
    ole::HResult Invoke(ole::DispId id, unsigned kind, const ole::Variant* args, std::size_t count,
                        ole::Variant* result, ole::ExcepInfo* excep) noexcept override
    {
        if (id == cellsId_ && ++cellCalls_ == trappedCall_)
            action_();
        return inner_.DispVal()->Invoke(id, kind, args, count, result, excep);
    }

private:
    ole::Variant inner_;
    int trappedCall_;
    std::function<void()> action_;
    std::atomic<std::uint32_t> refs_{0};
    ole::DispId cellsId_ = -1;
    int cellCalls_ = 0;
};

// "Excel.Application" becomes the real server behind a trap.
inline void TrapCellCall(int trappedCall, std::function<void()> action)
{
    ole::RegisterServer("Excel.Application", [trappedCall, action] {
        return ole::Variant(new CellCallTrap(ole::CreateSpreadsheetApplication(), trappedCall, action));
    });
}

}  // namespace orvtest
