#pragma once
// Buttons, check boxes and labels.
//
// Contract kept for the system:
// - A button's or check box's click comes from the mouse, or from the keyboard while it has the
//   focus (Space; for a button also Return and Enter); it runs OnClick through Dispatch. Hidden controls take no click and no focus.
// - A caption that the layout marks as wrapped is broken into lines that fit the control's width.
// - TCheckBox::Checked is true exactly when the box is checked; ticking it runs no handler
//   unless one is bound.
// - A TLabel with AutoSize sizes itself to its text whenever the caption changes. Labels take
//   the mouse where they lie but have no handlers here.

#include "platform/window/controls.h"

#include <QCheckBox>
#include <QPushButton>

namespace vcl {

class TButton : public TWinControl {
public:
    TButton();
    bool SetLayoutProperty(const QString& name, const LayoutValue& value) override;

protected:
    void Changed() override;
    QPushButton& Button() const { return *static_cast<QPushButton*>(Widget()); }

private:
    bool wordWrap_ = false;
};

class TBitBtn : public TButton {};

class TCheckBox : public TWinControl {
public:
    TCheckBox();
    bool Checked() const;
    void SetChecked(bool checked);
    bool SetLayoutProperty(const QString& name, const LayoutValue& value) override;

protected:
    void Changed() override;

private:
    QCheckBox& Box() const { return *static_cast<QCheckBox*>(Widget()); }
    bool wordWrap_ = false;
};

class TLabel : public TGraphicControl {
public:
    TLabel();
    bool SetLayoutProperty(const QString& name, const LayoutValue& value) override;

    bool AutoSize() const { return autoSize_; }
    TAlignment Alignment() const { return alignment_; }
    bool Transparent() const { return transparent_; }
    void Paint(QPainter& painter) const;

protected:
    void Changed() override;

private:
    bool autoSize_ = true;
    bool transparent_ = false;
    TAlignment alignment_ = taLeftJustify;
};

// The caption broken into lines that fit the width, at blanks.
QString WrapText(const QString& text, const QFont& font, int width);

}  // namespace vcl
