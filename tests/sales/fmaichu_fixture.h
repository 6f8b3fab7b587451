/*
 * Builds the sales screen fixture on SalesFixture: SetUp adds three articles and one dealer, then
 * opens an Fmaichu over a plain widget named like the main screen, which owns a single-shot timer
 * named like its refresh timer. The helpers find controls by object name under that screen and
 * drive them with QTest clicks and keys. The screen is held in a QPointer because tests accept it
 * being gone once it closes, and TearDown deletes whatever is left before the base fixture tears
 * down.
 */
#pragma once
// The sales screen opened over a stand-in main screen (with its refresh timer), three articles and
// one dealer, and the ways the tests reach its controls.

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "sales/fmaichu.h"
#include "sales_fixture.h"
#include "support/screens.h"

namespace tarvento::testing {

class FmaichuTest : public SalesFixture {
protected:
    void SetUp() override {
        SalesFixture::SetUp();
        registerSalesScreen();
        addArticle("A10", "机油滤芯", 7, 12.5, "捷达 JETTA");
        addArticle("XA1", "刹车片", 3, 40, "桑塔纳");
        addArticle("B2", "火花塞", 9, 6, "捷达");
        addDealer("甲", 0, 0, 0, 0);
        mainScreen.setObjectName("Fzhujiemian");
        // Commit tests read this timer's isActive to see whether the main screen was asked to
        // refresh; it starts idle and, single-shot with a minute's interval, stays active for the
        // rest of a test once started.
        refresh = new QTimer(&mainScreen);
        refresh->setObjectName("Timer_luru");
        refresh->setSingleShot(true);
        refresh->setInterval(60000);
        mainScreen.show();
        screen = new Fmaichu(&mainScreen);
        screen->show();
    }
    void TearDown() override {
        delete screen.data();
        SalesFixture::TearDown();
    }

    template <typename T>
    T* child(const char* name) {
        return tarvento::testing::control<T>(screen, name);
    }
    QLineEdit* box(const char* name) { return child<QLineEdit>(name); }
    QStringList suggestions() {
        QStringList out;
        auto* list = child<QListWidget>("List_xuanzhe");
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    QStringList stockLine() {
        auto* list = child<QTreeWidget>("lv_maichu_xinxi1");
        if (list->topLevelItemCount() == 0) return {};
        QStringList out;
        // Only the first row, five columns: code, name, average price, stock and remark, as the
        // header test shows.
        for (int c = 0; c < 5; ++c) out << list->topLevelItem(0)->text(c);
        return out;
    }
    void type(const char* boxName, const QString& text) {
        QLineEdit* b = box(boxName);
        b->setFocus();
        QTest::keyClicks(b, text);
    }
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    void enterLine(const QString& code, const QString& price, const QString& dealer,
                   const QString& quantity = QString()) {
        box("Tmaichu_bianhao")->setText(code);  // sets the quantity to 1
        if (!quantity.isEmpty()) box("Tmaichu_shuliang")->setText(quantity);
        box("Tmaichu_danjia")->setText(price);
        box("t_chuku_danwei")->setText(dealer);
        click("C_xiaoshou_add");
    }

    // A key pressed in a control, as the keyboard (or a scanner) sends it.
    void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(w, k, modifiers);
    }
    // What a scanner does: types the code into whatever has the focus, then Enter.
    void scan(const QString& code) {
        QWidget* focused = QApplication::focusWidget();
        // Focus is read again for the Enter, which lands wherever the typed text left the cursor.
        QTest::keyClicks(focused, code);
        key(QApplication::focusWidget(), Qt::Key_Return);
    }
    QStringList basketCodes() {
        QStringList codes;
        auto* list = child<QTreeWidget>("lv_maichu_xinxi2");
        for (int i = 0; i < list->topLevelItemCount(); ++i) codes << list->topLevelItem(i)->text(0);
        return codes;
    }

    QWidget mainScreen;
    QTimer* refresh = nullptr;
    QPointer<Fmaichu> screen;
};

}  // namespace tarvento::testing
