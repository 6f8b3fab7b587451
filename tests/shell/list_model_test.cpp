#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "shell/list_model.h"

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
