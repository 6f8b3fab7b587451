#include "shell/list_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

using namespace tarvento;

TEST(ListModel, FillsChecksAndBandsAsAWellBehavedModel) {
    ListModel model({"序号", "编码", "名称"}, true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    model.beginFill();
    for (int i = 1; i <= 5; ++i) model.appendRow({QString::number(i), QStringLiteral("A%1").arg(i)});
    model.endFill();
    model.appendRow({"6", "A6", "火花塞"});
    ASSERT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.cell(1, 1), "A2");
    EXPECT_EQ(model.cell(1, 2), "");  // a missing cell reads empty
    EXPECT_EQ(model.cell(5, 2), "火花塞");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "名称");

    // Only the first column carries the check box that the delete walks read.
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(model.setData(model.index(3, 0), Qt::Checked, Qt::CheckStateRole));
    model.setChecked(1, true);
    EXPECT_EQ(model.checkedRows(), (std::vector<int>{1, 3}));

    model.setBands(Qt::white, Qt::yellow);
    EXPECT_EQ(model.data(model.index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(model.data(model.index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));

    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(model.checkedRows().empty());
}

// Compact rows taken over whole: numbers are written out when a cell is shown, rows narrower than the
// list read empty past their end, wider ones show only the list's columns, and the checks start clear.
TEST(ListModel, AdoptsCompactRowsAndShowsThemAsTexts) {
    ListModel model({"序号", "编码", "销售价"}, true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.appendRow({"1", "old"});
    model.setChecked(0, true);

    TextRows rows;
    rows.addWhole(1);
    rows.addText(QStringLiteral("刹车片"));
    rows.addNumber(2.5);
    rows.endRow();
    rows.push_back({"2", "B2"});
    rows.push_back({"3", "C3", "4", "extra"});
    rows.addWhole(4);
    rows.addText(QString());
    rows.addNumber(12);
    rows.endRow();
    model.fill(std::move(rows));

    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_TRUE(model.checkedRows().empty());
    EXPECT_EQ(model.data(model.index(0, 2), Qt::DisplayRole).toString(), "2.5");
    EXPECT_EQ(model.cell(0, 1), "刹车片");
    EXPECT_EQ(model.cell(1, 2), "");
    EXPECT_EQ(model.cell(2, 3), "");  // beyond the list's columns
    EXPECT_EQ(model.cell(3, 0), "4");
    EXPECT_EQ(model.cell(3, 1), "");
    EXPECT_EQ(model.cell(3, 2), "12");
    model.setChecked(3, true);
    EXPECT_EQ(model.checkedRows(), std::vector<int>{3});
    model.appendRow({"5", "E5", "1"});
    EXPECT_EQ(model.cell(4, 1), "E5");
    model.fill(TextRows{});
    EXPECT_EQ(model.rowCount(), 0);
}
