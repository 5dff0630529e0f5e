/*
 * Builds and runs the modal carry-forward dialog. The constructor lays out the numbered notes, the
 * last carry date, a date picker set to now and a progress bar. Execute tests the right before the
 * dialog exists. Both buttons hand their work to Run. The work asks for confirmation, calls
 * TStockCarrier, reports success and accepts the dialog. An exception leaves the dialog open, and
 * in every case the bar is reset to 0 afterwards.
 */
#include "ui/stock/TCarrierFrm.h"

#include "ui/base/TqyDateTimePicker.h"
#include "ui/shell/TApplication.h"
#include "core/Errors.h"
#include "core/Messages.h"
#include "core/Rights.h"
#include "core/TOperator.h"
#include "documents/StockPeriod.h"
#include "stock/TStockCarrier.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TCarrierFrm::TCarrierFrm(QWidget* parent) : TaFrm(parent) {
    setObjectName(QStringLiteral("CarrierFrm"));
    setWindowTitle(QStringLiteral("结转"));
    auto* layout = new QVBoxLayout(this);
    auto* notes = new QGroupBox(this);
    auto* grid = new QGridLayout(notes);
    int row = 0;
    for (const char* note : {"1.结转有助于加快库存及成本的计算速度", "2.结转可以保证结转前的数据不再被更改",
                             "3.请根据实际业务量按每月或每季度结转一次", "4.结转时建议暂停录入或修改业务数据",
                             "5.系统允许反结转,但不建议进行反复结转操作"})
        grid->addWidget(new QLabel(QString::fromUtf8(note), notes), row++, 0, 1, 2);
    // An invalid date from LastCarryDate means no carry-forward has been made yet, and it is shown
    // as "(未曾结转过)".
    const QDate last = LastCarryDate();
    lblLast1 = new QLabel(QStringLiteral("6.上次结转日期是:") +
                              (last.isValid() ? last.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("(未曾结转过)")),
                          notes);
    lblLast1->setObjectName(QStringLiteral("lblLast1"));
    grid->addWidget(lblLast1, row++, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("7.本次结转日期是:"), notes), row, 0);
    dtpDate1 = new TqyDateTimePicker(notes);
    dtpDate1->setObjectName(QStringLiteral("dtpDate1"));
    dtpDate1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpDate1->SetAsDateTime(QDateTime::currentDateTime());
    grid->addWidget(dtpDate1, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("8.进度"), notes), row, 0);
    ProgressBar1 = new QProgressBar(notes);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    grid->addWidget(ProgressBar1, row++, 1);
    layout->addWidget(notes);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The helper captures the button layout by reference, so it is only usable while this
    // constructor runs.
    auto button = [&](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    btnCarry1 = button(QStringLiteral("结转"), "btnCarry1");
    btnUncarry1 = button(QStringLiteral("反结转"), "btnUncarry1");
    btnExit1 = button(QStringLiteral("退出"), "btnExit1");
    layout->addLayout(buttons);
    connect(btnCarry1, &QPushButton::clicked, this, &TCarrierFrm::CarryClick);
    connect(btnUncarry1, &QPushButton::clicked, this, &TCarrierFrm::UncarryClick);
    // Exit rejects, while the dialog is accepted only after a successful carry-forward or uncarry.
    connect(btnExit1, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 300);
}

void TCarrierFrm::Execute(QWidget* owner) {
    // A refused right throws here, before the dialog is constructed, so nothing is shown.
    Operator.RequireRight(Right::StockCarry);
    TCarrierFrm frm(owner);
    frm.exec();
}

void TCarrierFrm::Run(const std::function<void()>& job) {
    // EAbort is swallowed silently, and any other exception goes to the application handler.
    // Either way accept() was not reached, so the dialog stays open. A declined confirmation
    // returns normally and also just resets the bar.
    try {
        job();
    } catch (const EAbort&) {
    } catch (...) {
        TApplication::HandleException(std::current_exception());
    }
    ProgressBar1->setValue(0);
}

void TCarrierFrm::CarryClick() {
    Run([this] {
        // Only the date part of the picker is used, so its time of day has no effect.
        const QDate date = dtpDate1->AsDate().toDate();
        if (!Confirm(QStringLiteral("确定要结转至 %1 吗?").arg(date.toString(QStringLiteral("yyyy-MM-dd"))))) return;
        TStockCarrier carrier;
        // The bar's maximum follows count, and reaching the end shows 0 again. Events are
        // processed about 50 times per run: with count 1000, every 20th position; with count below
        // 50 the step is 1, so every position. User input is excluded, so the buttons cannot be
        // pressed again mid-run.
        carrier.CalcProgressEvent = [this](int count, int position) {
            ProgressBar1->setMaximum(count);
            ProgressBar1->setValue(position == count ? 0 : position);
            if (count > 0 && position % std::max(1, count / 50) == 0)
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        carrier.Carry(date);
        ShowInfo(QStringLiteral("结转操作成功!"));
        accept();
    });
}

void TCarrierFrm::UncarryClick() {
    Run([this] {
        const QDate date = dtpDate1->AsDate().toDate();
        if (!Confirm(QStringLiteral("确定要反结转至 %1 吗?").arg(date.toString(QStringLiteral("yyyy-MM-dd"))))) return;
        // Uncarry is static and takes no progress callback, so the bar stays at 0 while it runs.
        TStockCarrier::Uncarry(date);
        ShowInfo(QStringLiteral("反结转成功!"));
        accept();
    });
}
