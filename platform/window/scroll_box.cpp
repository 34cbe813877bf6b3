#include "platform/window/scroll_box.h"

#include "platform/window/layout_value.h"

#include <QEvent>
#include <QScrollBar>
#include <algorithm>

namespace vcl {
namespace {

// The contents fit the viewport's height whatever it becomes (the box's real size is known only
// once it is shown, and the horizontal bar takes room when it appears); nothing scrolls them
// vertically, whatever wheel, key or drag asks it.
class HorizontalScrollArea : public QScrollArea {
public:
    HorizontalScrollArea()
    {
        QScrollBar* vertical = verticalScrollBar();
        QObject::connect(vertical, &QScrollBar::rangeChanged, vertical, [vertical](int, int maximum) {
            if (maximum != 0)
                vertical->setRange(0, 0);
        });
    }

protected:
    bool viewportEvent(QEvent* event) override
    {
        if (event->type() == QEvent::Resize && widget())
            widget()->resize(widget()->width(), std::max(viewport()->height(), 1));
        return QScrollArea::viewportEvent(event);
    }
};

}  // namespace

// --- TScrollBox ------------------------------------------------------------------------------

TScrollBox::TScrollBox() : TWinControl(new HorizontalScrollArea), contents_(new QWidget)
{
    QScrollArea& area = Area();
    area.setFrameShape(QFrame::StyledPanel);
    area.setFrameShadow(QFrame::Sunken);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area.setFocusPolicy(Qt::NoFocus);
    area.horizontalScrollBar()->setTracking(true);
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
    return TWinControl::SetLayoutProperty(name, value);
}

}  // namespace vcl
