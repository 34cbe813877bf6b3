#pragma once
// The stored window layout: a small text format of the program's own.
//
//   # a comment
//   object Form1: TForm1
//     Caption = "Orvanel"
//     Bounds = [0 0 748 460]
//     OnCreate = FormCreate
//     object comopen: TButton
//       Bounds = [5 418 80 30]
//       OnClick = comopenClick
//     end
//   end
//
// A value is a text in double quotes (\" and \\ escape), a whole number, a name (true, false,
// clRed, ...) or a list of values in brackets. Objects nest; properties are set in the order
// written.

#include "platform/window/layout_value.h"

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace vcl {

struct LayoutObject {
    QString name;
    QString className;
    int line = 0;
    std::vector<std::pair<QString, LayoutValue>> properties;
    std::vector<LayoutObject> children;
};

// Raises rtl::EReadError, naming the line, for text that is not a layout.
LayoutObject ParseLayout(const QByteArray& text);

}  // namespace vcl
