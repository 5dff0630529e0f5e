/*
 * Tip-of-the-day window that shows a random entry from a fixed tip list, lets the user draw
 * another, and has a check box for showing tips at start. The check box starts from the key-value
 * setting DailyTipKey. done() writes a changed value back to that setting and through KeyValue2,
 * whether the window closes by accept or by reject.
 */
#include "ui/shell/TTipFrm.h"

#include "core/TKeyValue.h"
#include "core/TKeyValue2.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace {
constexpr int DailyTipKey = 1;
}

TTipFrm::TTipFrm(QWidget* parent) : TaFrm(parent) {
    setObjectName(QStringLiteral("TipFrm"));
    setWindowTitle(QStringLiteral("您知道吗？"));
    m_dialogKeys = true;
    auto* column = new QVBoxLayout(this);
    lblTip = new QLabel(this);
    lblTip->setWordWrap(true);
    lblTip->setMinimumSize(360, 90);
    lblTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTip->setStyleSheet(
        QStringLiteral("QLabel { background: #fffbe6; border: 1px solid #e0c870; padding: 10px; }"));
    column->addWidget(lblTip, 1);
    chkShowAtStart = new QCheckBox(QStringLiteral("启动时显示每日一贴"), this);
    chkShowAtStart->setChecked(TKeyValue::GetBool(DailyTipKey, false));
    column->addWidget(chkShowAtStart);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnPrevious = new QPushButton(QStringLiteral("前一贴"), this);
    btnNext = new QPushButton(QStringLiteral("后一贴"), this);
    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setDefault(true);
    for (QPushButton* button : {btnPrevious, btnNext, btnClose})
        buttons->addWidget(button);
    column->addLayout(buttons);
    // Both buttons draw another random tip; neither steps through the list in order.
    connect(btnPrevious, &QPushButton::clicked, this, &TTipFrm::ShowAnotherTip);
    connect(btnNext, &QPushButton::clicked, this, &TTipFrm::ShowAnotherTip);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    ShowAnotherTip();
}

const QStringList& TTipFrm::Tips() {
    static const QStringList tips = {
        QStringLiteral("在所有录入和编辑界面中,敲回车可将焦点移到下一个框内"),
        QStringLiteral("编制单据时,在表格中可以按回车跳入下一个编辑框内,提高录入效率"),
        QStringLiteral("个人桌面上的功能图标可以自由拖动并具有记忆功能"),
        QStringLiteral("在所有窗体上按F1键可打开相应的帮助"),
        QStringLiteral("在所有模式窗体中,按ESC键相当于按“取消”按纽退出该窗体"),
        QStringLiteral("一般的表格都可以隐藏或显示某列,调整各列宽度及前后位置,并可以保存下来"),
        QStringLiteral("所有业务都可以自定义打印，请点开“打印设计”来操作"),
        QStringLiteral("所有表格内的数据都可以导出到Excel、网页等格式文件"),
    };
    return tips;
}

void TTipFrm::ShowAnotherTip() {
    const QStringList& tips = Tips();
    QString tip;
    // Draws again until the tip differs from the one shown, so no tip shows twice in a row. On the
    // first call the label is empty, so any draw is taken. The loop can end only because the list
    // has more than one entry.
    do
        tip = tips.at(QRandomGenerator::global()->bounded(int(tips.size())));
    while (tip == lblTip->text());
    lblTip->setText(tip);
}

void TTipFrm::Execute(QWidget* parent) {
    TTipFrm window(parent);
    window.exec();
}

void TTipFrm::done(int result) {
    // The start routine reads the [Value] column; the check box's own Vbool is kept in step so
    // that both readers of this setting agree.
    const bool showAtStart = chkShowAtStart->isChecked();
    // Writes only when the box differs from the stored value, so closing with the box unchanged
    // touches neither store.
    if (showAtStart != TKeyValue::GetBool(DailyTipKey, false)) {
        TKeyValue::SetValue(DailyTipKey, showAtStart);
        KeyValue2.SetDailyTipPrompt(showAtStart);
    }
    // The base done runs last, after the setting has been saved.
    TaFrm::done(result);
}
