#pragma once
// The scroll box.
//
// Contract kept for the system: it scrolls horizontally, its contents moving while the thumb is
// dragged; its horizontal range runs from 0 to the largest right edge of its visible controls,
// and its contents fit its height. The positions of the controls inside it are relative to its
// scrolled contents, which do not move as it scrolls.

#include "platform/window/controls.h"

#include <QScrollArea>

namespace vcl {

class TScrollBox : public TWinControl {
public:
    TScrollBox();
    QWidget* ClientWidget() const override { return contents_; }
    void ChildChanged() override;
    QScrollArea& Area() const { return *static_cast<QScrollArea*>(Widget()); }
    // The horizontal range: the largest right edge of the visible controls.
    int HorzRange() const;
    bool SetLayoutProperty(const QString& name, const LayoutValue& value) override;

private:
    QWidget* contents_;
};

}  // namespace vcl
