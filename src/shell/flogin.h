#pragma once
// The login screen: opens the store at its load, checks the administrator's login and, hidden for
// the rest of the run, carries the exit watchdog.

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTimer;

namespace tarvento {

class Flogin : public QWidget {
    Q_OBJECT
public:
    Flogin();
    // The part of the load that can fail: opens the store from the program folder (StoreError).
    void openStore(const QString& programFolder);
    void login();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchdogTick();
    void endWhenNoMainScreenOpen();

    QLineEdit* T_user = nullptr;
    QLineEdit* T_password = nullptr;
    QPushButton* C_login = nullptr;
    QLineEdit* T1 = nullptr;
    QLineEdit* T2 = nullptr;
    QLineEdit* T3 = nullptr;
    QLineEdit* T4 = nullptr;
    QTimer* Timer1 = nullptr;
};

}  // namespace tarvento
