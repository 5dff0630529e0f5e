#pragma once
// The carry-forward window "结转": what a carry-forward does, the date of the last one, the date
// of this one, and its progress. "结转" carries the stock forward to the date, "反结转" removes
// the carry-forwards from that date on; both close the window when they succeed.

#include "ui/base/TaFrm.h"

class QLabel;
class QProgressBar;
class QPushButton;
class TqyDateTimePicker;

class TCarrierFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TCarrierFrm(QWidget* parent = nullptr);

    // Tests right 33 and shows the window modally.
    static void Execute(QWidget* owner);

    QLabel* lblLast1;
    TqyDateTimePicker* dtpDate1;
    QProgressBar* ProgressBar1;
    QPushButton *btnCarry1, *btnUncarry1, *btnExit1;

    void CarryClick();
    void UncarryClick();

private:
    // Runs the job; its errors go to the application's handler and the window stays open.
    void Run(const std::function<void()>& job);
};
