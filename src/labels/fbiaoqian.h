#pragma once
// The label screen Fbiaoqian "打印标签": the chosen articles with how many labels of each, the label
// size and the symbol, a print preview and printing. Opened modal from a list's "打印标签…".

#include <vector>

#include "labels/label_page.h"
#include "shell/frame.h"

class QLineEdit;
class QRadioButton;
class QTreeWidget;

namespace tarvento {

class Fbiaoqian : public DialogFrame {
    Q_OBJECT
public:
    Fbiaoqian(QWidget* opener, const std::vector<LabelArticle>& articles);

    // The run the boxes ask for, after the checks (their messages shown); nullopt when refused.
    std::optional<LabelRun> chosenRun();

private:
    void C_biaoqian_yulan_Click();
    void C_biaoqian_dayin_Click();
    std::optional<LabelChoice> choiceFromBoxes();

    QTreeWidget* lv_biaoqian_ = nullptr;
    QRadioButton* o_biaoqian_4030_ = nullptr;
    QRadioButton* o_biaoqian_5030_ = nullptr;
    QRadioButton* o_biaoqian_6040_ = nullptr;
    QRadioButton* o_biaoqian_zidingyi_ = nullptr;
    QLineEdit* t_biaoqian_kuan_ = nullptr;
    QLineEdit* t_biaoqian_gao_ = nullptr;
    QRadioButton* o_tiaoma_code128_ = nullptr;
    QRadioButton* o_tiaoma_qr_ = nullptr;
};

// Opens Fbiaoqian over opener for these articles.
void openLabelScreen(QWidget* opener, const std::vector<LabelArticle>& articles);

}  // namespace tarvento
