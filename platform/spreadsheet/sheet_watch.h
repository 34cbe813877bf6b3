#pragma once
// Tells when the sheet in view of a document changes: the sheet is kept between cell calls
// (looking it up again at every cell costs a third more), and looked up again only after the
// view reports another active sheet, or its end.

#include <atomic>
#include <com/sun/star/lang/EventObject.hpp>
#include <com/sun/star/sheet/ActivationEvent.hpp>
#include <com/sun/star/sheet/XActivationEventListener.hpp>
#include <cppuhelper/implbase1.hxx>

namespace calc {

class SheetWatch : public cppu::WeakImplHelper1<css::sheet::XActivationEventListener> {
public:
    // True once after each change (and at first): the caller looks the sheet up again.
    bool TakeChanged() noexcept { return changed_.exchange(false); }

    void SAL_CALL activeSpreadsheetChanged(const css::sheet::ActivationEvent&) override { changed_ = true; }
    void SAL_CALL disposing(const css::lang::EventObject&) override { changed_ = true; }

private:
    std::atomic<bool> changed_{true};
};

}  // namespace calc
