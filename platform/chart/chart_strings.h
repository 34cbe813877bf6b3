#pragma once
// A list of text lines that tells its owner when it changes (the chart title's Text).

#include <QString>
#include <QStringList>
#include <functional>

namespace tee {

class TChartStrings {
public:
    void Clear();
    // Appends a line; returns its index.
    int Add(const QString& line);
    void Assign(const QStringList& lines);
    int Count() const { return int(lines_.size()); }
    // Raises rtl::EInvalidOperation for an index outside 0..Count()-1.
    const QString& operator[](int index) const;
    const QStringList& Lines() const { return lines_; }

    std::function<void()> OnChange;

private:
    void Changed();

    QStringList lines_;
};

}  // namespace tee
