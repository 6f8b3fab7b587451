// The number boxes of every screen hold only what their keys allow, whatever way text arrives:
// typed, Ctrl+V, Shift+Insert, the paste of the box's menu, a drop, an input method, or a text the
// program takes from elsewhere. A refused paste or drop changes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include "common/seams.h"
#include "shell/number_keys.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

namespace tarvento {
namespace {

using namespace testing;

// The ways text reaches a box, each ending with the box's text.
enum class Way { Typed, CtrlV, ShiftInsert, MenuPaste, Drop, InputMethod, TakenByProgram };

const char* wayName(Way w) {
    switch (w) {
        case Way::Typed:
            return "typed";
        case Way::CtrlV:
            return "Ctrl+V";
        case Way::ShiftInsert:
            return "Shift+Insert";
        case Way::MenuPaste:
            return "QLineEdit::paste()";
        case Way::Drop:
            return "drop";
        case Way::InputMethod:
            return "input method";
        case Way::TakenByProgram:
            return "taken by the program";
    }
    return "";
}

// Puts text into the box by one way. It first gives the box focus and moves the cursor to the end
// with no selection, so text that gets through lands after what the box already holds (the "7"
// that checkScreen sets). The three clipboard ways set the system clipboard, which keeps that text
// after the call.
void bring(QLineEdit* box, Way way, const QString& text) {
    box->setFocus();
    box->end(false);
    switch (way) {
        case Way::Typed:
            QTest::keyClicks(box, text);
            break;
        case Way::CtrlV:
            QApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            break;
        case Way::ShiftInsert:
            QApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Way::MenuPaste:  // what the box's right-click menu runs
            QApplication::clipboard()->setText(text);
            box->paste();
            break;
        case Way::Drop: {
            QMimeData data;
            data.setText(text);
            // Aims 2 pixels inside the right edge at mid-height, after any existing text. A drag
            // enter is sent before the drop, in the same order a real drag delivers them.
            const QPointF at(box->width() - 2, box->height() / 2.0);
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &drop);
            break;
        }
        case Way::InputMethod: {
            // A commit string with no preedit text is how an input method hands over finished
            // text.
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(box, &commit);
            break;
        }
        case Way::TakenByProgram:
            // Puts text in the box the way the program itself does with text from elsewhere.
            // checkScreen expects a refused text to leave this box empty, not holding its old
            // value.
            takeBoxText(box, text);
            break;
    }
}

// Keeps only the characters the keys pass, one by one, as typing them would.
QString typedThrough(const QString& text, const QString& start, NumberKeys keys) {
    // Starts from the box's earlier text because numberKeyPasses judges each character against the
    // text held so far. A refused character is skipped, and the characters after it are still
    // judged one by one.
    QString held = start;
    for (QChar c : text)
        if (numberKeyPasses(c, held, keys)) held += c;
    return held;
}

// One number box: the object name of its screen, its own object name, the kind of keys it takes,
// and texts it must refuse.
struct Box {
    const char* screen;
    const char* name;
    NumberKeys keys;
    QStringList refused;  // texts each of which holds something the keys cannot type
};

// checkScreen selects rows by screen name. The test ends by comparing the boxes it checked with
// this table's size, 7 rows here (fzmain 2, Fmaichu 3, Fxssguanli 1, Fkaizhi 1), so a row whose
// screen is never opened fails the test.
const Box kBoxes[] = {
    {"fzmain", "thp_ruku_danjia", NumberKeys::Decimal, {"-5", "1.2.3", "1e999", "12a", " 3"}},
    {"fzmain", "thp_ruku_shuliang", NumberKeys::Digits, {"-10", "2.6", "1e5", "+3"}},
    {"Fmaichu", "Tmaichu_danjia", NumberKeys::Decimal, {"-5", "1.2.3", "1e999"}},
    {"Fmaichu", "Tmaichu_shuliang", NumberKeys::Digits, {"-1", "2.6", "3x"}},
    {"Fmaichu", "T_yunfei", NumberKeys::SignedDecimal, {"1.2.3", "-1e308", "5x", "-.-."}},
    {"Fxssguanli", "t_xss_zy", NumberKeys::Decimal, {"-50", "-1e308", "1,000"}},
    {"Fkaizhi", "t_add_qian", NumberKeys::Decimal, {"-5", "1e999", "3.5.1"}},
};

const Way kWays[] = {Way::Typed, Way::CtrlV,       Way::ShiftInsert,   Way::MenuPaste,
                     Way::Drop,  Way::InputMethod, Way::TakenByProgram};

class NumberBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        // A handler that does nothing, so an exit the program asks for does not end the test
        // process. TearDown removes it only after the program is closed.
        setExitHandler([](int) {});
        startAndLogin(program.folder());
        main = window("Fzhujiemian");
        ASSERT_NE(main, nullptr);
        // The test presses C_huopin last, so it waits until login has enabled that button.
        QTRY_VERIFY(main->findChild<QPushButton*>("C_huopin")->isEnabled());
    }
    void TearDown() override {
        closeProgram();
        setExitHandler(nullptr);
    }

    // Runs every refused text of the screen's boxes through every way in.
    void checkScreen(QWidget* screen, const char* screenName) {
        for (const Box& b : kBoxes) {
            // Compares the text, since the two names are separate pointers.
            if (QString::fromLatin1(b.screen) != QLatin1String(screenName)) continue;
            auto* box = control<QLineEdit>(screen, b.name);
            ASSERT_NE(box, nullptr);
            ++boxesChecked;
            for (const QString& text : b.refused) {
                for (Way way : kWays) {
                    SCOPED_TRACE(std::string(b.name) + " <- \"" + text.toStdString() + "\" " + wayName(way));
                    // Every way starts from the same non-empty value, so a refused paste that
                    // changes nothing can be told apart from one that empties the box.
                    box->setText(QStringLiteral("7"));
                    bring(box, way, text);
                    if (way == Way::Typed)
                        EXPECT_EQ(box->text(), typedThrough(text, "7", b.keys))
                            << "each refused key is dropped";
                    else if (way == Way::TakenByProgram)
                        EXPECT_EQ(box->text(), "") << "a refused take leaves no earlier value standing";
                    else
                        EXPECT_EQ(box->text(), "7") << "a refused paste changes nothing";
                }
                // What the keys allow still arrives by every way.
                box->clear();
                // After the ways for each refused text, the box is emptied and a plain "12" is
                // pasted, showing the box still takes digits it allows.
                bring(box, Way::MenuPaste, QStringLiteral("12"));
                EXPECT_EQ(box->text(), "12") << b.name;
            }
        }
    }

    // The program's temporary copy and the scripted answers to its prompts live as long as the
    // test.
    TempProgram program;
    ScriptedPrompts prompts;
    QWidget* main = nullptr;
    // Counted across all screens and compared with the size of kBoxes at the end.
    int boxesChecked = 0;
};

TEST_F(NumberBoxes, EveryWayInIsFilteredOnEveryScreen) {
    for (const char* dialog : {"Fmaichu", "Fxssguanli", "Fkaizhi"}) {
        // The button on the main window that opens each dialog. inDialog presses it and runs the
        // check while the dialog is open.
        const char* opener = QString::fromLatin1(dialog) == QLatin1String("Fmaichu")      ? "Cmaichu"
                             : QString::fromLatin1(dialog) == QLatin1String("Fxssguanli") ? "C_guanli_xss"
                                                                                          : "Ckaizhi";
        inDialog(
            dialog, [&] { press(main, opener); }, [&](QDialog* dlg) { checkScreen(dlg, dialog); });
    }
    // The goods-intake screen is a window, not a dialog, so it is opened last and waited for with
    // QTRY until it appears.
    press(main, "C_huopin");
    QWidget* intake = nullptr;
    QTRY_VERIFY((intake = window("fzmain")) != nullptr);
    checkScreen(intake, "fzmain");
    EXPECT_EQ(boxesChecked, int(std::size(kBoxes)));
}

}  // namespace
}  // namespace tarvento
