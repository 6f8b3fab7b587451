#pragma once
// A program folder with a store, scripted prompts and a fixed day, and the few books a sale needs.

#include <gtest/gtest.h>

#include <QString>

#include "common/seams.h"
#include "sales/basket.h"
#include "store/store.h"
#include "support/scripted_prompts.h"
#include "support/temp_program.h"

namespace tarvento::testing {

class SalesFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A stock-summary row as the ledger would leave it.
    void addArticle(const QString& code, const QString& name, double stock, const QVariant& averageCost,
                    const QString& model = QString());
    // The stock on hand of an article, changed behind the sales screen (as another sale would).
    void setStock(const QString& code, double stock);
    void addDealer(const QString& name, double quantity, double profit, double paid, double unpaid);
    // Puts a line into the next basket row through the add-line steps, as if its stock line were shown
    // (the article must be in stock; a dealer not yet registered is taken, the prompts answering Yes).
    void putLine(const QString& code, const QString& price, const QString& quantity, const QString& dealer,
                 bool paid = true);

    // The row of a record set whose column holds the text, or -1.
    static int findRow(RecordSet& rs, const QString& column, const QString& text);
    static QVariant field(RecordSet& rs, int row, const QString& column);

    TempProgram program;
    ScriptedPrompts shown;
    int lanzi_weizhi = 1;
    const QString today = QStringLiteral("2026-03-05");
};

}  // namespace tarvento::testing
