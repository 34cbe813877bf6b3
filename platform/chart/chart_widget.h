#pragma once
// The chart's widget: paints the chart that it belongs to.

#include <QWidget>

namespace tee {

class TChart;

class ChartWidget : public QWidget {
public:
    explicit ChartWidget(const TChart& chart);
    // The chart is going away: paint nothing from now on.
    void Detach() { chart_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TChart* chart_;
};

}  // namespace tee
