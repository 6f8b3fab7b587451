#pragma once
// The date panel: a floating month calendar (frame "Frame_data" with "MonthView1" and its close
// button "C_close") that fills read-only date boxes. Entering a served box brings the panel up
// above it and aims it there (riqi_mubiao); a clicked day goes into that box as "yyyy-MM-dd" and
// the focus goes to the close button, so entering the box again brings the panel back. Closing
// moves the panel below the window's bottom edge.

#include <QObject>
#include <QString>
#include <vector>

class QCalendarWidget;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tarvento {

class DatePanel : public QObject {
public:
    // The panel on `form` at the given twips rectangle, with its caption and background colour.
    DatePanel(QWidget* form, const QString& caption, int x, int y, int w, int h, unsigned bgr);

    // The box takes the days clicked while the panel is aimed at `target` (the riqi_mubiao text).
    void serve(QLineEdit* box, const QString& target);
    void hide();  // C_close
    QPushButton* closeButton() const { return close_; }
    QGroupBox* frame() const { return frame_; }
    const QString& riqi_mubiao() const { return riqi_mubiao_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAbove(QLineEdit* box, const QString& target);
    void dayClicked(const QDate& day);

    QGroupBox* frame_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QPushButton* close_ = nullptr;
    std::vector<std::pair<QLineEdit*, QString>> boxes_;
    QString riqi_mubiao_;
};

}  // namespace tarvento
