#include "platform/window/stdctrls.h"

#include "platform/window/layout_value.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace vcl {
namespace {

// Hands Qt's paint events to the label. The widget is created while its TLabel is still under
// construction, so the constructor may only store the reference and not call through it.
class LabelWidget : public QWidget {
public:
    explicit LabelWidget(const TLabel& label) : label_(label) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        label_.Paint(painter);
    }

private:
    const TLabel& label_;
};

// Return and Enter click a focused button, as Space does; Qt's button leaves them to a dialog's
// default button.
class ButtonWidget : public QPushButton {
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (!event->isAutoRepeat())
                click();
            event->accept();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

}  // namespace

// Fills each line with as many words as fit. With a width of 108 the room is 100: words of 40 and
// 50 with a blank of 5 take 95 and share a line, and a further word of 20 starts the next. Runs of
// blanks shrink to one, and a word wider than the room gets a line to itself, unbroken.
QString WrapText(const QString& text, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    const int room = std::max(width - 8, 1);  // the button's or box's own frame
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > room) {
            lines << line;
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines.join(QLatin1Char('\n'));
}

// --- TButton ---------------------------------------------------------------------------------

TButton::TButton() : TWinControl(new ButtonWidget)
{
    Button().setFocusPolicy(Qt::StrongFocus);
    Button().setAutoDefault(false);
    QObject::connect(&Button(), &QPushButton::clicked, [this] { Click(); });
}

void TButton::Changed()
{
    // The text is always rebuilt from Caption(), not from the button's text, which may already
    // contain line breaks.
    Button().setText(wordWrap_ ? WrapText(Caption(), Widget()->font(), Width()) : Caption());
    QPalette palette = Button().palette();
    palette.setColor(QPalette::ButtonText, ToQColor(Font().Color));
    Button().setPalette(palette);
}

bool TButton::SetLayoutProperty(const QString& name, const LayoutValue& value)
{
    if (name == QLatin1String("WordWrap")) {
        wordWrap_ = value.AsBool();
        Changed();
        return true;
    }
    return TWinControl::SetLayoutProperty(name, value);
}

// --- TCheckBox -------------------------------------------------------------------------------

TCheckBox::TCheckBox() : TWinControl(new QCheckBox)
{
    Box().setFocusPolicy(Qt::StrongFocus);
    // Qt emits clicked for the user's actions but not for setChecked, so SetChecked and the
    // "Checked" layout value do not run Click.
    QObject::connect(&Box(), &QCheckBox::clicked, [this] { Click(); });
}

bool TCheckBox::Checked() const { return Box().isChecked(); }

void TCheckBox::SetChecked(bool checked) { Box().setChecked(checked); }

void TCheckBox::Changed()
{
    // The tick box takes part of the width, so the caption wraps in what remains: 120 with an
    // indicator of 16 leaves 104, before WrapText takes off its own 8.
    const int indicator = Box().style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &Box());
    Box().setText(wordWrap_ ? WrapText(Caption(), Widget()->font(), Width() - indicator) : Caption());
}

bool TCheckBox::SetLayoutProperty(const QString& name, const LayoutValue& value)
{
    if (name == QLatin1String("Checked")) {
        SetChecked(value.AsBool());
        return true;
    }
    if (name == QLatin1String("WordWrap")) {
        wordWrap_ = value.AsBool();
        Changed();
        return true;
    }
    return TWinControl::SetLayoutProperty(name, value);
}

// --- TLabel ----------------------------------------------------------------------------------

TLabel::TLabel() : TGraphicControl(new LabelWidget(*this))
{
    Widget()->setFocusPolicy(Qt::NoFocus);
}

void TLabel::Changed()
{
    // An automatic label takes the size of its caption on one line, 3 wide when the caption is
    // empty. Its left top corner stays put, whatever the alignment. When the size already fits,
    // only a redraw is asked for.
    if (autoSize_) {
        const QFontMetrics metrics(Font().ToQFont());
        const int width = metrics.horizontalAdvance(Caption()) + (Caption().isEmpty() ? 3 : 0);
        if (width != Width() || metrics.height() != Height()) {
            SetBounds(Left(), Top(), width, metrics.height());
            return;
        }
    }
    Widget()->update();
}

void TLabel::Paint(QPainter& painter) const
{
    const QRect area = Widget()->rect();
    // A transparent label skips the fill, so what lies behind it shows between the letters.
    if (!transparent_)
        painter.fillRect(area, ToQColor(Color()));
    painter.setPen(ToQColor(Font().Color));
    painter.setFont(Font().ToQFont());
    const Qt::Alignment align = alignment_ == taCenter        ? Qt::AlignHCenter
                                : alignment_ == taRightJustify ? Qt::AlignRight
                                                               : Qt::AlignLeft;
    painter.drawText(area, int(align | Qt::AlignTop), Caption());
}

bool TLabel::SetLayoutProperty(const QString& name, const LayoutValue& value)
{
    if (name == QLatin1String("AutoSize")) {
        autoSize_ = value.AsBool();
    } else if (name == QLatin1String("Transparent")) {
        transparent_ = value.AsBool();
    } else if (name == QLatin1String("Alignment")) {
        const QString& alignment = value.AsName();
        // Any other name, "taLeftJustify" included, means left.
        alignment_ = alignment == QLatin1String("taCenter")         ? taCenter
                     : alignment == QLatin1String("taRightJustify") ? taRightJustify
                                                                    : taLeftJustify;
    } else {
        return TGraphicControl::SetLayoutProperty(name, value);
    }
    // The three properties above share this call: each can alter the size or the drawing.
    Changed();
    return true;
}

}  // namespace vcl
