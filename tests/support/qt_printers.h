/*
 * The overloads write strings, points and rectangles to the stream GoogleTest passes.
 */
#pragma once
// Qt values as GoogleTest prints them in its failure messages.

#include <QPoint>
#include <QRect>
#include <QString>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads must share the Qt types'
// namespace.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QPoint& point, std::ostream* out) { *out << '(' << point.x() << ", " << point.y() << ')'; }
inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << '[' << rect.x() << ' ' << rect.y() << ' ' << rect.width() << ' ' << rect.height() << ']';
}
QT_END_NAMESPACE
