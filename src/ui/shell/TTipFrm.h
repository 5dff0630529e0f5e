#pragma once
// "您知道吗？": one usage tip picked at random; "前一贴" and "后一贴" each show another
// random tip. The check box "启动时显示每日一贴" decides whether the program opens this window
// at start.

#include "ui/base/TaFrm.h"

class QCheckBox;
class QLabel;
class QPushButton;

class TTipFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TTipFrm(QWidget* parent = nullptr);
    static const QStringList& Tips();
    // Shows the window modally.
    static void Execute(QWidget* parent = nullptr);
    // Picks a tip other than the one shown.
    void ShowAnotherTip();

    QLabel* lblTip;
    QCheckBox* chkShowAtStart;
    QPushButton* btnPrevious;
    QPushButton* btnNext;
    QPushButton* btnClose;

protected:
    void done(int result) override;
};
