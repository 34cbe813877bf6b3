#pragma once
// One property value of a stored window layout: a whole number, a text, a name (true, false,
// clRed, crCross, taLeftJustify, ...), or a list of values.

#include "platform/rtl/exceptions.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vcl {

class LayoutValue {
public:
    enum class Kind { Integer, Text, Name, List };

    static LayoutValue Integer(long long value) { LayoutValue v(Kind::Integer); v.integer_ = value; return v; }
    static LayoutValue Text(QString value) { LayoutValue v(Kind::Text); v.text_ = std::move(value); return v; }
    static LayoutValue Name(QString value) { LayoutValue v(Kind::Name); v.text_ = std::move(value); return v; }
    static LayoutValue List(std::vector<LayoutValue> items) { LayoutValue v(Kind::List); v.items_ = std::move(items); return v; }

    Kind kind() const { return kind_; }
    int AsInt() const;
    double AsNumber() const { return double(AsInt()); }
    const QString& AsText() const;
    const QString& AsName() const;
    bool AsBool() const;
    const std::vector<LayoutValue>& AsList() const;
    // A list of texts, as the lines of a chart title.
    QStringList AsTextList() const;

private:
    explicit LayoutValue(Kind kind) : kind_(kind) {}
    [[noreturn]] void WrongKind(const char* wanted) const;

    Kind kind_;
    long long integer_ = 0;
    QString text_;
    std::vector<LayoutValue> items_;
};

}  // namespace vcl
