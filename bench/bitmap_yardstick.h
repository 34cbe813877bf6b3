#pragma once
// The yardstick of a bitmap opening, which reads its file three times and keeps one copy of its
// pixels: three plain reads of the whole file into a buffer that is kept, and one copy of the
// pixel bytes into another kept buffer.

#include <QString>

namespace bench {

class BitmapYardstick {
public:
    explicit BitmapYardstick(const QString& path);
    // One round: the three reads and the copy; its time in seconds.
    double Round();
    // The median of several rounds, in seconds.
    double MedianRound(int rounds);

private:
    QString path_;
    QByteArray file_;
    QByteArray pixels_;
};

}  // namespace bench
