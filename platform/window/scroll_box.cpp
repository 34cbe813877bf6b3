/*
 * Wraps a scroll area around a contents widget that holds the child controls and is sized here by
 * hand. Its width follows the visible children and its height the box, so both ChildChanged and a
 * new "Bounds" value have to recompute it.
 */
#include "platform/window/scroll_box.h"

#include "platform/window/layout_value.h"

#include <QScrollBar>
#include <algorithm>

namespace vcl {

// --- TScrollBox ------------------------------------------------------------------------------

TScrollBox::TScrollBox() : TWinControl(new QScrollArea), contents_(new QWidget)
{
    QScrollArea& area = Area();
    area.setFrameShape(QFrame::StyledPanel);
    area.setFrameShadow(QFrame::Sunken);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area.setFocusPolicy(Qt::NoFocus);
    area.horizontalScrollBar()->setTracking(true);
    // Qt must not resize the contents itself, or the width set from HorzRange would be lost.
    area.setWidgetResizable(false);
    contents_->setMouseTracking(true);
    area.setWidget(contents_);
}

int TScrollBox::HorzRange() const
{
    // Starting from 0 keeps the range from going negative when there are no visible controls or
    // they lie left of the origin.
    int range = 0;
    for (QObject* child : contents_->children()) {
        const TControl* control = TControl::FromWidget(qobject_cast<QWidget*>(child));
        if (control && control->Visible())
            range = std::max(range, control->Left() + control->Width());
    }
    return range;
}

void TScrollBox::ChildChanged()
{
    const int height = Area().viewport()->height();
    contents_->resize(HorzRange(), std::max(height, 1));
}

bool TScrollBox::SetLayoutProperty(const QString& name, const LayoutValue& value)
{
    if (name == QLatin1String("HorzScrollBar.Tracking")) {
        Area().horizontalScrollBar()->setTracking(value.AsBool());
        return true;
    }
    const bool known = TWinControl::SetLayoutProperty(name, value);
    // The base class has applied the new bounds by now, so Height() is current. The bar's height
    // is taken off whether or not it shows: a height of 100, a frame of 2 and a bar of 16 leave
    // 80.
    if (name == QLatin1String("Bounds")) {
        // The contents fit the box's height: only the horizontal bar is ever needed.
        const int bar = Area().horizontalScrollBar()->sizeHint().height();
        contents_->resize(HorzRange(), std::max(Height() - 2 * Area().frameWidth() - bar, 1));
    }
    return known;
}

}  // namespace vcl
