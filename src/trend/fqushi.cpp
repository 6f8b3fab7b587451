/*
 * Shows the sales-trend dialog. Two options choose thirty days or twelve months. Each choice reads
 * salesTrend and rebuilds the chart with an amount line and a profit line, one category per point.
 * The points are kept so that hovering over one shows its value in the bottom label and a tooltip.
 * The view's context menu saves the chart, as it looks on screen, to a PNG file.
 * registerTrendScreen registers a factory that builds the dialog for its opener under the name
 * Fqushi.
 */
#include "trend/fqushi.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QLabel>
#include <QLineSeries>
#include <QRadioButton>
#include <QSaveFile>
#include <QToolTip>
#include <QValueAxis>
#include <cmath>

#include "common/numbers.h"
#include "common/seams.h"
#include "common/store_failure.h"
#include "export/export_table.h"
#include "shell/controls.h"
#include "shell/frame.h"
#include "store/store_error.h"
#include "trend/sales_trend.h"

namespace tarvento {

namespace {

constexpr int kWidth = 12000, kHeight = 7200;

// Rounds to cents before formatting: 12.3456 becomes 1234.56 cents, rounds to 1235, and is shown
// as 12.35.
QString centsText(double value) {
    return numberText(std::round(value * 100) / 100);
}

class Fqushi : public DialogFrame {
public:
    explicit Fqushi(QWidget* opener)
        : DialogFrame(opener, QStringLiteral("Fqushi"), QStringLiteral("销售趋势"), kWidth, kHeight, false) {
        view_ = new QChartView(this);
        view_->setObjectName(QStringLiteral("chart_qushi"));
        view_->setRenderHint(QPainter::Antialiasing);
        placeTwips(view_, 120, 120, kWidth - 240, kHeight - 720);

        ri_ = makeOption(this, "o_qushi_ri", QStringLiteral("按日（近30天）"), 240, kHeight - 480, 2200, 330);
        yue_ = makeOption(this, "o_qushi_yue", QStringLiteral("按月（近12个月）"), 2640, kHeight - 480, 2400,
                          330);
        value_ = makeLabel(this, "l_qushi_zhi", QString(), 5400, kHeight - 480, kWidth - 5520, 330,
                           Qt::AlignRight | Qt::AlignVCenter);
        // Checked before the toggled handlers are connected, so this does not load the data. The
        // showSpan at the end of the constructor loads it once.
        ri_->setChecked(true);
        // A switch fires toggled on both buttons; only the one turned on rebuilds the chart.
        connect(ri_, &QRadioButton::toggled, this, [this](bool on) {
            if (on) showSpan(TrendSpan::Days30);
        });
        connect(yue_, &QRadioButton::toggled, this, [this](bool on) {
            if (on) showSpan(TrendSpan::Months12);
        });

        auto* exportImage = new QAction(QStringLiteral("导出图片…"), view_);
        exportImage->setObjectName(QStringLiteral("daochu_tupian"));
        view_->addAction(exportImage);
        view_->setContextMenuPolicy(Qt::ActionsContextMenu);
        connect(exportImage, &QAction::triggered, this, &Fqushi::saveImage);

        showSpan(TrendSpan::Days30);
    }

private:
    void showSpan(TrendSpan span) {
        std::vector<TrendPoint> points;
        try {
            points = salesTrend(span);
        } catch (const StoreError& e) {
            // After a store failure the chart is still rebuilt, with no points.
            prompts().message(QStringLiteral("销售数据读取失败：") + e.text(), kStoreFailureTitle);
        }
        // Kept so that hover can map a point's index back to its label and values.
        points_ = points;

        auto* chart = new QChart;
        chart->setTitle(span == TrendSpan::Days30 ? QStringLiteral("近30天销售趋势")
                                                  : QStringLiteral("近12个月销售趋势"));
        chart->legend()->setAlignment(Qt::AlignBottom);
        auto* categories = new QBarCategoryAxis;
        auto* values = new QValueAxis;
        values->setLabelFormat(QStringLiteral("%.0f"));
        chart->addAxis(categories, Qt::AlignBottom);
        chart->addAxis(values, Qt::AlignLeft);
        // Thirty days or twelve months side by side: the labels stand up to be read whole.
        categories->setLabelsAngle(span == TrendSpan::Days30 ? -90 : -45);
        categories->setTruncateLabels(false);

        // Starting both at zero keeps zero on the value axis. For example, profits from -50 to 300
        // give a range of -50 to 300 before nice numbers are applied.
        double low = 0, high = 0;
        const struct {
            const char* name;
            double TrendPoint::*field;
        } kinds[] = {{"销售额", &TrendPoint::amount}, {"利润", &TrendPoint::profit}};
        for (const auto& kind : kinds) {
            auto* series = new QLineSeries;
            series->setName(QString::fromUtf8(kind.name));
            series->setPointsVisible(true);
            for (size_t i = 0; i < points.size(); ++i) {
                const double v = points[i].*(kind.field);
                // The x value is the point's index, which lines it up with the category of the
                // same index.
                series->append(double(i), v);
                low = std::min(low, v);
                high = std::max(high, v);
            }
            chart->addSeries(series);
            series->attachAxis(categories);
            series->attachAxis(values);
            connect(series, &QLineSeries::hovered, this, [this, series](const QPointF& p, bool on) {
                // The hovered x is rounded to the nearest index.
                hover(series->name(), static_cast<int>(std::lround(p.x())), on);
            });
        }
        QStringList labels;
        for (const TrendPoint& p : points) labels << p.label;
        categories->append(labels);
        // When every value is zero the range becomes 0 to 1, because the axis needs its high end
        // above its low end.
        values->setRange(low, high > low ? high : low + 1);
        values->applyNiceNumbers();

        QChart* old = view_->chart();
        view_->setChart(chart);
        // setChart does not delete the chart it replaces, so the old one is deleted here after the
        // switch.
        delete old;
        // The label's last value belonged to the replaced chart.
        value_->clear();
    }

    void hover(const QString& seriesName, int index, bool on) {
        // Leaving a point hides the tooltip but keeps the label's text.
        if (!on || index < 0 || index >= static_cast<int>(points_.size())) {
            QToolTip::hideText();
            return;
        }
        const TrendPoint& p = points_[index];
        // The series name chooses the field: 利润 gives the profit, any other name the amount.
        const double v = seriesName == QStringLiteral("利润") ? p.profit : p.amount;
        const QString text =
            p.label + u' ' + seriesName + QStringLiteral("：") + centsText(v) + QStringLiteral("元");
        value_->setText(text);
        QToolTip::showText(QCursor::pos(), text, view_);
    }

    void saveImage() {
        QString path = prompts().saveFileName(QStringLiteral("导出图片"),
                                              suggestedFileName(QStringLiteral("销售趋势"), today(), "png"),
                                              QStringLiteral("PNG 图片 (*.png)"));
        if (path.isEmpty()) return;
        // A name without the suffix gets it, so "趋势" is saved as "趋势.png".
        if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) path += QStringLiteral(".png");
        QSaveFile file(path);
        const QImage image = view_->grab().toImage();
        // QSaveFile writes to a temporary file, and only commit replaces the target. A failed save
        // therefore leaves any existing file at that path as it was.
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
            prompts().message(QStringLiteral("图片保存失败：") + file.errorString(),
                              QStringLiteral("出错提示"));
            return;
        }
        prompts().message(QStringLiteral("图片已保存到：\n") + path, QStringLiteral("导出"));
    }

    QChartView* view_ = nullptr;
    QRadioButton* ri_ = nullptr;
    QRadioButton* yue_ = nullptr;
    QLabel* value_ = nullptr;
    std::vector<TrendPoint> points_;
};

}  // namespace

void registerTrendScreen() {
    registerDialog(QStringLiteral("Fqushi"), [](QWidget* opener) { return new Fqushi(opener); });
}

}  // namespace tarvento
