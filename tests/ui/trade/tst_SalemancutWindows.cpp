// The commission window and the formula window used as a clerk would: pick a salesman's sales,
// compute with a formula, save, approve and print; write and test a formula.

#include "trade/AnalysisFixture.h"

#include "reports/DefaultTemplates.h"
#include "trade/TSalecutFormulaSet.h"
#include "ui/base/TComboBox.h"
#include "ui/base/TqyEdit.h"
#include "ui/base/TqyMemo.h"
#include "ui/grid/TqyBillGrid.h"
#include "ui/support/PdfBillPrinter.h"
#include "ui/trade/TSalecutFormulaFrm.h"
#include "ui/trade/TSalemancutBillFrm.h"
#include "ui/shell/Tmallwm.h"

#include <QApplication>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace {

class SalemancutWindowTest : public AnalysisTest {
protected:
    void SetUp() override {
        AnalysisTest::SetUp();
        if (IsSkipped()) return;
        // The stepped formula pays a tenth of the total sales above 50, else 1: the two sales
        // picked below total 100.00, and 100 * 0.1 gives the 10.00 the compute button must show.
        formula = {.Name = QStringLiteral("阶梯提成"),
                   .Expression = QStringLiteral("case when 总销售额 > 50 then 总销售额*0.1 else 1 end")};
        ASSERT_TRUE(TSalecutFormulaSet::Save(formula));
    }
    void TearDown() override {
        // Clears the bill printer a test may have installed, before the base teardown runs.
        SetBillPrinter(nullptr);
        AnalysisTest::TearDown();
    }
    // Where the pictures go: TRADEBOOK_SCREENSHOT_DIR (docs/screenshots when refreshing them).
    QString Shot(const QString& name) {
        // With the variable unset, the pictures go to this fixture's temporary folder; mkpath
        // makes sure the folder exists before anything is saved there.
        const QString folder = qEnvironmentVariable("TRADEBOOK_SCREENSHOT_DIR", dir.path());
        QDir().mkpath(folder);
        return QDir(folder).filePath(name);
    }
    static void Save(QWidget* w, const QString& path) {
        w->show();
        // The failure message carries the path, so a missing folder or a failed save is easy to
        // spot.
        EXPECT_TRUE(w->grab().save(path)) << path.toStdString();
    }
    static QList<int> Offered(TSalemancutPickFrm* picker) {
        QList<int> ids;
        TDataSet* ds = picker->Sales().DataSet();
        // Reads the Id of each row the picker offers, in row order, so a test can compare the
        // offer with a plain list such as {1, 2, 4}.
        for (int row = 0; row < ds->RecordCount(); ++row) ids << ds->CellValue(row, picker->Sales().IdFld->Index()).toInt();
        return ids;
    }

    // Lives as long as the fixture: the PDF and any screenshots not sent elsewhere are removed
    // with it.
    QTemporaryDir dir;
    RSalecutFormula formula;
};

} // namespace

INSTANTIATE_DB_TEST(SalemancutWindowTest);

TEST_P(SalemancutWindowTest, ACommissionIsPickedComputedSavedApprovedAndPrinted) {
    InsertDefaultTemplates(Database);
    int printedGroup = 0;
    const QString pdf = dir.filePath(QStringLiteral("commission.pdf"));
    // printedGroup receives the report group the print uses, and the PDF goes to the temporary
    // folder.
    PrintBillsToPdf(pdf, &printedGroup);

    TSalemancutBillFrm frm;
    frm.show();
    EXPECT_EQ(frm.State(), TDocumentFrm::Closed);
    frm.NewClick();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("销售提成 - 新建"));
    // Without a salesman the add action only shows a message and opens no picker.
    frm.DetailsAddAction1->trigger(); // no salesman yet
    EXPECT_EQ(messages.Last(), QStringLiteral("\r\n请先选择业务员."));
    frm.lkpSaleman1->SelectById(1);
    frm.DetailsAddAction1->trigger();
    TSalemancutPickFrm* picker = frm.Picker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("选择"));
    // Salesman 1's sales on offer: 1, 2 and 4.
    EXPECT_EQ(Offered(picker), QList<int>({1, 2, 4}));
    // The keyword narrows the list to one row, sale 4, which Pick then takes.
    picker->edtKeyword1->setText(QStringLiteral("sale4"));
    EXPECT_EQ(picker->Sales().RecordCount(), 1);
    picker->Pick();
    picker->edtKeyword1->clear();
    // With the filter cleared, the first row is sale 1; picking it twice still adds one line, so
    // the document has two.
    picker->Sales().DataSet()->First();
    picker->Pick();
    picker->Pick(); // the same sale again: no second line
    ASSERT_EQ(frm.Lines().RecordCount(), 2);
    EXPECT_EQ(frm.edtBillt1->text(), QStringLiteral("2"));
    EXPECT_EQ(frm.edtFundt1->text(), QStringLiteral("100.00"));
    EXPECT_EQ(frm.edtQtyt1->text(), QStringLiteral("3"));
    // The totals come from the lines: nothing typed there could reach the computation or the save.
    for (TqyEdit* total : {frm.edtBillt1, frm.edtFundt1, frm.edtQtyt1}) {
        EXPECT_TRUE(total->isReadOnly()) << total->objectName().toStdString();
        EXPECT_EQ(total->focusPolicy(), Qt::NoFocus) << total->objectName().toStdString();
    }

    frm.SaveClick();
    // Saving is refused while no formula is chosen.
    EXPECT_EQ(messages.Last(), QStringLiteral("\r\n必须填写以下项目: 提成方案"));
    frm.lkpFormula1->SelectById(formula.Id);
    frm.btnCompute1->click();
    EXPECT_EQ(frm.edtCutfund1->text(), QStringLiteral("10.00"));
    Save(&frm, Shot(QStringLiteral("commission-picked-and-computed.png")));
    frm.SaveClick();
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse) << messages.Last().toStdString();
    // The commission stored in the database is the computed 10.
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select Cutfund from salemancut where Id=%1").arg(frm.Current().Id)).toDouble(),
                     10);
    EXPECT_EQ(Count(QStringLiteral("salemancutdl"), QStringLiteral("MastId=%1").arg(frm.Current().Id)), 2);
    frm.CheckClick();
    EXPECT_EQ(frm.State(), TDocumentFrm::Approved);
    frm.PrintClick();
    // The print used report group 96.
    EXPECT_EQ(printedGroup, 96);
    EXPECT_TRUE(QFileInfo::exists(pdf));

    // The picked sales are no longer offered; a new document starts from nothing.
    frm.NewClick();
    frm.lkpSaleman1->SelectById(1);
    frm.DetailsAddAction1->trigger();
    // Sales 1 and 4 now belong to the approved commission, so only sale 2 is still offered.
    EXPECT_EQ(Offered(frm.Picker()), QList<int>({2}));
    EXPECT_EQ(frm.edtCutfund1->text(), QStringLiteral("0.00"));
}

TEST_P(SalemancutWindowTest, AFormulaItCannotEvaluateLeavesTheCommissionAsItWas) {
    // The expression carries a second statement after a semicolon.
    RSalecutFormula bad{.Name = QStringLiteral("坏"), .Expression = QStringLiteral("总销售额; drop table sale")};
    ASSERT_TRUE(TSalecutFormulaSet::Save(bad));
    TSalemancutBillFrm frm;
    frm.show();
    frm.NewClick();
    frm.lkpSaleman1->SelectById(1);
    frm.lkpFormula1->LoadSalecutFormulas();
    frm.lkpFormula1->SelectById(bad.Id);
    frm.edtCutfund1->setText(QStringLiteral("5.00"));
    frm.btnCompute1->click();
    // The error message quotes the rejected part of the expression.
    EXPECT_TRUE(messages.Last().contains(QStringLiteral("; drop table sale"))) << messages.Last().toStdString();
    // The commission typed before the failed computation is kept, and the sale table still holds
    // all four rows.
    EXPECT_EQ(frm.edtCutfund1->text(), QStringLiteral("5.00"));
    EXPECT_EQ(Count(QStringLiteral("sale")), 4);
}

TEST_P(SalemancutWindowTest, TheFormulaWindowTestsSavesAndDeletesFormulas) {
    TSalecutFormulaFrm frm;
    frm.show();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("提成方案"));
    // Only the formula saved in SetUp is listed.
    ASSERT_EQ(frm.Formulas().RecordCount(), 1);
    frm.btnNew1->click();
    // New switches to the edit page, index 1.
    EXPECT_EQ(frm.pgcMain1->currentIndex(), 1);
    frm.edtName1->setText(QStringLiteral("按单数"));
    frm.memExpression1->setPlainText(QStringLiteral("销售单数 * 销售 * 2"));
    frm.btnTest1->click();
    // The test button reports the unknown variable instead of saving.
    EXPECT_TRUE(messages.Last().contains(QStringLiteral("未知的变量 销售"))) << messages.Last().toStdString();
    frm.memExpression1->setPlainText(QStringLiteral("IIF(销售单数 > 10, 销售单数 * 5, 销售单数 * 2)"));
    frm.memNote1->setPlainText(QStringLiteral("每单两元, 超过十单每单五元"));
    frm.btnTest1->click();
    EXPECT_EQ(messages.Last(), QStringLiteral("\r\n表达式计算成功, 可以保存"));
    Save(&frm, Shot(QStringLiteral("commission-formula-tested.png")));
    // OK saves and goes back to the list, which now shows two formulas, as the table holds.
    frm.btnOk1->click();
    EXPECT_EQ(frm.pgcMain1->currentIndex(), 0);
    EXPECT_EQ(frm.Formulas().RecordCount(), 2);
    EXPECT_EQ(Count(QStringLiteral("salemancutformula")), 2);
    Save(&frm, Shot(QStringLiteral("commission-formula-list.png")));
    // Deleting asks first; Cancel keeps it.
    messages.answers << TMsgResult::Cancel;
    // The queued Cancel answers this confirmation, so nothing is deleted.
    frm.btnDelete1->click();
    EXPECT_EQ(Count(QStringLiteral("salemancutformula")), 2);
    // With no answer left in the queue, this confirmation goes ahead and one formula is deleted.
    frm.btnDelete1->click();
    EXPECT_EQ(messages.Last(), QStringLiteral("\r\n确定要删除该公式吗?\t"));
    EXPECT_EQ(Count(QStringLiteral("salemancutformula")), 1);
    // The window reports a change after the delete.
    EXPECT_TRUE(frm.Changed());
}

TEST_P(SalemancutWindowTest, TheMenuEntryOpensTheLatestCommissionWhoseLinesOpenTheirSales) {
    Tmallwm mall;
    ASSERT_TRUE(mall.Has(QStringLiteral("SalemancutAction1")));
    QWidget owner;
    // The menu operation takes the widget that will own the window it opens.
    mall.Operation(QStringLiteral("SalemancutAction1"))(&owner);
    auto* frm = owner.findChild<TSalemancutBillFrm*>();
    ASSERT_TRUE(frm);
    // The fixture's commission 1 opens in Browse state with its one line and no message box.
    EXPECT_EQ(frm->State(), TDocumentFrm::Browse); // commission 1 of the fixture
    EXPECT_EQ(frm->Lines().RecordCount(), 1);
    EXPECT_TRUE(messages.boxes.isEmpty());
    frm->OpenSaleAction1->trigger();
    bool saleShown = false;
    // Looks for a visible sales window among the top-level windows, by object name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("SaleBillwmFrm") && w->isVisible()) saleShown = true;
    EXPECT_TRUE(saleShown);
    // Each sales window is scheduled for deletion so that none outlives the test.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("SaleBillwmFrm")) w->deleteLater();
}
