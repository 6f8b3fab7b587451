// Figures in full: a cut cell or figure shows its whole text in a tooltip, an uncut one none; money
// and quantities stand right-aligned; a double-click on a column's edge fits it to its contents.

#include "shell/full_figures.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QTreeView>

#include "shell/frame.h"
#include "shell/list_model.h"
#include "support/screens.h"

namespace tarvento {
namespace {

using testing::tooltipAt;

TEST(FullFigures, CutCellsShowTheirWholeTextAndColumnsFit) {
    QWidget window;
    auto* model = new ListModel({"序号", "货品名称", "销售价", "销售日期"}, true, &window);
    const QString name = QStringLiteral("前刹车片 丰田卡罗拉 2014-2018款 原厂品质");
    model->fill(std::vector<QStringList>{{"1", name, "869652.37", "2026-12-01"}});
    QTreeView* list = makeListView(&window, "baobiao_lv", model, {900, 900, 600, 1500});
    list->setGeometry(0, 0, 500, 200);
    window.resize(500, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(list->header()->sectionSize(1), twips(900));  // widths at load as given
    const auto centre = [&](int column) { return list->visualRect(model->index(0, column)).center(); };
    EXPECT_EQ(tooltipAt(list->viewport(), centre(1)), name);
    EXPECT_EQ(tooltipAt(list->viewport(), centre(2)), "869652.37");
    EXPECT_EQ(tooltipAt(list->viewport(), centre(3)), "");  // whole already
    EXPECT_EQ(tooltipAt(list->viewport(), centre(0)), "");

    EXPECT_EQ(
        model->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
        Qt::AlignRight);
    EXPECT_EQ(
        model->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
        Qt::AlignLeft);

    // Dragging widens; a double-click on the right edge of "货品名称" fits it to the name.
    QHeaderView* header = list->header();
    EXPECT_EQ(header->sectionResizeMode(1), QHeaderView::Interactive);
    const QPoint edge(header->sectionViewportPosition(1) + header->sectionSize(1) - 1, header->height() / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, edge);
    EXPECT_GT(header->sectionSize(1), list->fontMetrics().horizontalAdvance(name));
    EXPECT_EQ(tooltipAt(list->viewport(), centre(1)), "");
}

TEST(FullFigures, ACutFigureShowsItWhole) {
    QLabel label;
    showWholeText(&label);
    label.setText(QStringLiteral("30天销售总额：123456789012.35-利润(扣除运费)：98765432109.87元"));
    label.resize(120, 25);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    EXPECT_EQ(tooltipAt(&label, {10, 10}), label.text());
    label.setText(QStringLiteral("库存总数量：3件"));
    EXPECT_EQ(tooltipAt(&label, {10, 10}), "");
}

}  // namespace
}  // namespace tarvento
