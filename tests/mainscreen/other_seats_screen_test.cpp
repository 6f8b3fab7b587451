// Another seat's work on the server's books reaches this seat's main screen by itself, and only work
// the main screen shows makes it refresh (a refresh reads every list and figure again).
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <functional>

#include "common/seams.h"
#include "store/store.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"
#include "support/test_server.h"

namespace tarvento {
namespace {

using namespace testing;

// Twice the follow period and a margin: time enough for the other seat's work to be taken in.
constexpr int kFollowTurnsMs = 1500;

class OtherSeatsOnMainScreen : public ::testing::Test {
protected:
    void SetUp() override {
        TARVENTO_NEEDS_SERVER();
        setExitHandler([](int) {});
        program = std::make_unique<TempProgram>();
        ASSERT_NE(program->database(), nullptr);
        startAndLogin(program->folder());
        main = settledMainScreen();
        ASSERT_NE(main, nullptr);
        QObject::connect(main->findChild<QTreeView*>("Lv_good")->model(), &QAbstractItemModel::modelReset,
                         [this] { ++refreshes; });
        other =
            Store::openOnServer(otherFolder.path(), program->database()->address(), QStringLiteral("仓库"));
    }
    void TearDown() override {
        other.reset();
        if (program) closeProgram();
        program.reset();
        setExitHandler(nullptr);
    }
    // A new row written and committed by the other seat.
    void addOnOtherSeat(Table table, const std::function<void(RecordSet&)>& fill) {
        Transaction tx(*other);
        RecordSet& rs = other->recordSet(table);
        rs.addNew();
        fill(rs);
        rs.update();
        tx.commit();
    }

    ScriptedPrompts prompts;
    std::unique_ptr<TempProgram> program;
    QTemporaryDir otherFolder;
    std::unique_ptr<Store> other;
    QWidget* main = nullptr;
    int refreshes = 0;
};

TEST_F(OtherSeatsOnMainScreen, WorkItShowsRefreshesItAndOtherWorkLeavesItAlone) {
    // An expense: taken into this seat's books, the main screen not refreshed for it.
    addOnOtherSeat(Table::Kaizhi, [](RecordSet& rs) {
        rs.setValue("日期", "2026-12-13");
        rs.setValue("用处", "午饭");
        rs.setValue("价钱", 35);
    });
    QTRY_COMPARE_WITH_TIMEOUT(store().rs_kaizhi().recordCount(), 1, 5000);
    QTest::qWait(kFollowTurnsMs);
    EXPECT_EQ(refreshes, 0);

    // A memo: on the main screen's memo list without a click, in one refresh.
    addOnOtherSeat(Table::Beiwanglu, [](RecordSet& rs) {
        rs.setValue("关键词", "盘点");
        rs.setValue("提示时间", "周五");
    });
    QAbstractItemModel* memos = main->findChild<QTreeView*>("lv_beiwanglu")->model();
    QTRY_COMPARE_WITH_TIMEOUT(memos->rowCount(), 1, 5000);
    EXPECT_EQ(memos->index(0, 0).data().toString(), "盘点");
    QTest::qWait(kFollowTurnsMs);
    EXPECT_EQ(refreshes, 1);
}

}  // namespace
}  // namespace tarvento
