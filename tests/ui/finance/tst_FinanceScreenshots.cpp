// Screenshots of the finance windows on the demonstration firm: the payment, other receivable,
// other payable, other income, expense and bank transfer windows, the settlement picker and trail, the finder, a customer's ledger
// and a receipt as printed.

#include "ui/support/ScreenshotTest.h"

#include "ui/documents/TDocumentFinderFrm.h"
#include "ui/finance/TBnkTransferBillFrm.h"
#include "ui/finance/TMoneyBillFrm.h"
#include "ui/finance/TSettlementBillFrm.h"
#include "ui/finance/TSettlementTrailFrm.h"
#include "ui/finance/TShldBookFrm.h"
#include "ui/finance/TShouldBillFrm.h"
#include "ui/support/PdfBillPrinter.h"

#include "ui/base/TqyDateTimePicker.h"

#include <QApplication>
#include <QComboBox>

class FinanceScreenshots : public ScreenshotTest {};

INSTANTIATE_DB_TEST(FinanceScreenshots);

TEST_P(FinanceScreenshots, FinanceWindowsOfTheDemonstrationFirm) {
    // The pictures are taken only on SQLite. The test is skipped for the other engines.
    if (Engine() != TEngine::SQLite) GTEST_SKIP() << "one set of pictures is enough";
    OpenDemonstrationFirm();

    TPaymentBillFrm payment;
    int id = 0;
    // LastId fills id with the newest payment of the demonstration data, and LoadBill opens that
    // payment in the window.
    ASSERT_TRUE(TPaymentBill::LastId(id));
    ASSERT_TRUE(payment.LoadBill(id));
    // The window is given a fixed size before its picture is saved.
    payment.resize(1000, 560);
    Save(&payment, PathOf(QStringLiteral("payment-window.png")));

    TShldinBillFrm shldin;
    ASSERT_TRUE(TShldinBill::LastId(id));
    ASSERT_TRUE(shldin.LoadBill(id));
    // The receivable is approved before the picture, as the file name records.
    shldin.CheckClick();
    Save(&shldin, PathOf(QStringLiteral("other-receivable-window-approved.png")));
    TShldoutBillFrm shldout;
    ASSERT_TRUE(TShldoutBill::LastId(id));
    ASSERT_TRUE(shldout.LoadBill(id));
    Save(&shldout, PathOf(QStringLiteral("other-payable-window.png")));

    // Each at its newest document.
    TIncomeBillFrm income;
    TOutlayBillFrm outlay;
    TBnkTransferBillFrm transfer;
    // ShowOn(0) opens each window at its newest document. Because the calls are joined by &&, a
    // failure stops the remaining windows from being opened.
    ASSERT_TRUE(income.ShowOn(0) && outlay.ShowOn(0) && transfer.ShowOn(0));
    Save(&income, PathOf(QStringLiteral("other-income-window.png")));
    Save(&outlay, PathOf(QStringLiteral("expense-window.png")));
    Save(&transfer, PathOf(QStringLiteral("bank-transfer-window.png")));

    TReceiptBillFrm receipt;
    ASSERT_TRUE(TReceiptBill::LastId(id));
    ASSERT_TRUE(receipt.LoadBill(id));
    receipt.resize(1000, 560);
    // The receipt is shown before the add action is triggered, and the picker that action opens is
    // the one captured.
    receipt.show();
    receipt.DetailsAddAction1->trigger();
    TSettlementPickFrm<TSide::Receivable>* picker = receipt.Picker();
    Save(picker, PathOf(QStringLiteral("receipt-settlement-picker.png")));
    // The picker is hidden once pictured, and the receipt's first stored line then gives the
    // document whose settlement trail is opened.
    picker->hide();
    ASSERT_FALSE(receipt.Current().Details.isEmpty());
    auto* trail = TSettlementTrailFrm<TSide::Receivable>::Open(&receipt, receipt.Current().Details.first().DocumentId, {});
    Save(trail, PathOf(QStringLiteral("receipt-settlement-trail.png")));
    trail->close();

    // The finder's start date is moved back to 2000 so the query lists the demonstration payments
    // from all dates.
    TDocumentFinderFrm* finder = payment.EnsureFinderWindow();
    finder->findChild<TqyDateTimePicker*>(QStringLiteral("dtpBegin1"))->SetAsDate(QDate(2000, 1, 1));
    finder->Query();
    Save(finder, PathOf(QStringLiteral("payment-finder.png")));
    finder->hide();

    // The ledger is opened for the receipt's customer, or 0 when the receipt has none, from 2000
    // up to today. Index 1 of the report box selects the by-document statement.
    TShldinBookFrm* ledger = TShldinBookFrm::ShowLedger(nullptr, receipt.Current().ClientId.value_or(0),
                                                        QDate(2000, 1, 1), QDate::currentDate(), {});
    ledger->cmbReport1->setCurrentIndex(1);
    Save(ledger, PathOf(QStringLiteral("receivable-statement-of-a-customer.png")));
    // The ledger was opened without a parent, so the test deletes it itself.
    delete ledger;

    // The receipt as printed with the first template of its group.
    const QString pdf = temp.filePath(QStringLiteral("receipt.pdf"));
    // Bill printing is sent to the PDF file for the duration of PrintClick and then reset, so
    // later printing is not redirected.
    PrintBillsToPdf(pdf);
    receipt.PrintClick();
    SetBillPrinter(nullptr);
    ASSERT_TRUE(QFile::exists(pdf));
    // The test stops if printing produced no file. Otherwise a page of the PDF is saved as the
    // picture.
    SavePdfPage(pdf, QStringLiteral("receipt-printed"));
}
