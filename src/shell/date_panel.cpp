/*
 * Runs a floating calendar panel. The constructor builds the frame, the calendar and a red close
 * button on the form, and serve registers each date box with a target text and watches it for
 * focus. Focus on a box aims the panel at that box's target and lifts it above the box. A clicked
 * day is written into every served box that shares the current target. Hiding only moves the frame
 * down to kHiddenTop; the panel is never actually hidden.
 */
#include "shell/date_panel.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/seams.h"
#include "shell/controls.h"
#include "shell/frame.h"

namespace tarvento {

namespace {
const unsigned kRed = 0x000000FF;
const int kHiddenTop = 7000;  // twips: below the bottom edge of the screens that use the panel
}  // namespace

DatePanel::DatePanel(QWidget* form, const QString& caption, int x, int y, int w, int h, unsigned bgr)
    : QObject(form) {
    frame_ = makeFrame(form, "Frame_data", caption, x, y, w, h);
    fillBackground(frame_, QPalette::Window, bgrColour(bgr));
    calendar_ = new QCalendarWidget(frame_);
    calendar_->setObjectName(QStringLiteral("MonthView1"));
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setSelectedDate(today());
    // The calendar fills the frame less its margins, leaving a strip on the right for the close
    // button at w - 510.
    placeTwips(calendar_, 150, 225, w - 720, h - 345);
    close_ = makeButton(frame_, "C_close", QStringLiteral("X"), w - 510, 150, 420, 300);
    setButtonFace(close_, bgrColour(kRed));
    connect(close_, &QPushButton::clicked, this, [this] { hide(); });
    connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate day) { dayClicked(day); });
}

void DatePanel::serve(QLineEdit* box, const QString& target) {
    boxes_.emplace_back(box, target);
    // Read-only, so a date gets into the box only through the calendar; the event filter on the
    // box is what brings the panel up.
    box->setReadOnly(true);
    box->installEventFilter(this);
}

void DatePanel::hide() {
    frame_->move(frame_->x(), twips(kHiddenTop));
}

bool DatePanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        for (const auto& [box, target] : boxes_)
            if (watched == box) showAbove(box, target);
    return QObject::eventFilter(watched, event);
}

void DatePanel::showAbove(QLineEdit* box, const QString& target) {
    riqi_mubiao_ = target;
    // The frame's bottom ends twenty twips above the box's top, and raise() keeps it over the
    // form's other controls.
    frame_->move(box->x(), box->y() - twips(20) - frame_->height());
    frame_->raise();
}

void DatePanel::dayClicked(const QDate& day) {
    const QString text = day.toString(QStringLiteral("yyyy-MM-dd"));
    for (const auto& [box, target] : boxes_)
        if (target == riqi_mubiao_) box->setText(text);
    close_->setFocus();
}

}  // namespace tarvento
