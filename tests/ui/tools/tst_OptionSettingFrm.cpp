// The options dialog: it shows what is stored, OK writes every setting, and each setting
// changes what a clerk sees or may do in the windows opened afterwards.

#include "trade/TradeFixture.h"

#include "core/Errors.h"
#include "core/SettingKeys.h"
#include "core/TDisplaySettings.h"
#include "core/TKeyValue.h"
#include "core/TPickListSet.h"
#include "core/TSetModel.h"
#include "data/TWareSet.h"
#include "documents/DocumentStockCheck.h"
#include "ui/base/TComboBox.h"
#include "ui/base/TqyComboBox.h"
#include "ui/base/TqyEdit.h"
#include "ui/grid/TqyBillGrid.h"
#include "ui/trade/TBuyBillwmFrm.h"
#include "ui/trade/TSaleBillwmFrm.h"
#include "ui/tools/TOptionSettingFrm.h"
#include "ui/support/ModalPoll.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Runs on top of TradeTest, whose rows these tests pick by Id 1 and 2 and whose recorded message
// boxes are read through messages; each test runs once per engine the fixture is instantiated for.
class OptionSettingTest : public TradeTest {
protected:
    // The negative-stock hook captures locals of a finished test (the refusals list), and
    // DisplaySettings is shared by the whole process, so both are put back before the base
    // teardown runs.
    void TearDown() override {
        SetNegativeStockView(nullptr);
        DisplaySettings = TDisplaySettings{}; // process-wide: the next test starts from the defaults
        TradeTest::TearDown();
    }

    // Checking a button is what a click leaves behind, and checkedId() then reports it; the id
    // must be one the group holds, since QButtonGroup::button returns null for any other.
    static void Choose(QButtonGroup* group, int id) { group->button(id)->setChecked(true); }

    // A sale of the goods item in warehouse 1, entered in the window and saved; its Id or 0.
    static int SaveSale(int ware, double qty, double price1, int bizhong = 1, const QString& rate = "1") {
        // The window lives only for this call, but the sale it saves stays in the database, so
        // later counts in the same test see it.
        TSaleBillwmFrm frm;
        frm.NewClick();
        // Type, partner, warehouse and person are all Id 1; currency and rate come from the caller
        // so the same helper can save a foreign-currency sale.
        frm.lkpType1->SelectById(1);
        frm.lkpPartner1->SelectById(1);
        frm.lkpHouse1->SelectById(1);
        frm.lkpPerson1->SelectById(1);
        frm.lkpBizhong1->SelectById(bizhong);
        frm.edtBizhongRate1->setText(rate);
        TWareSet wares;
        wares.OpenById(ware);
        frm.PickWare(wares.AsData());
        // Quantity and price go through the grid's model with EditRole, the path a cell editor
        // takes, so whatever the window does for a typed cell happens here too.
        TSetModel* model = frm.DBGrid1->SetModel();
        TDataSet* lines = frm.DBGrid1->DataSet();
        for (const auto& [field, value] : {std::pair{"Qty", qty}, std::pair{"Price1", price1}}) {
            const int column = model->ColumnOf(lines->FieldByName(QString::fromLatin1(field)));
            EXPECT_TRUE(model->setData(model->index(0, column), value, Qt::EditRole)) << field;
        }
        frm.SaveClick();
        // A refused save leaves the window outside Browse, so anything else counts as not saved
        // and gives 0; callers test id > 0.
        return frm.State() == TBillwmFrm::Browse ? frm.Current().Id : 0;
    }
};

} // namespace

INSTANTIATE_DB_TEST(OptionSettingTest);

TEST_P(OptionSettingTest, OpensOnTheStoredSettingsWithSixPickListsEvenOnAnEmptyOptionsTable) {
    // Emptying the options table first shows that the dialog copes with no stored pick lists; by
    // the end the table holds six rows again.
    Database.Execute(QStringLiteral("delete from options"));
    PickListSet.Refresh();
    TKeyValue::SetValue(SettingKey::QtyDecimals, 3);
    TKeyValue::SetValue(SettingKey::SpecCaption, QStringLiteral("型号"));
    TKeyValue::SetValue(SettingKey::NegativeStockControl, 1);
    TKeyValue::SetValue(SettingKey::SaleTaxRate, 13);
    TKeyValue::SetValue(SettingKey::SalePriceOption, 2);
    // The buy default house is written with SetVint rather than SetValue and is read back with
    // GetVint in the next test.
    TKeyValue::SetVint(SettingKey::BuyDefaultHouse, 2);

    TOptionSettingFrm dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("选项"));
    EXPECT_EQ(dlg.PageControl1->currentIndex(), 0);
    EXPECT_EQ(dlg.edtQtyDecimals->value(), 3);
    EXPECT_EQ(dlg.edtPriceDecimals->value(), 2); // never stored: the default
    EXPECT_EQ(dlg.edtNameCaption->text(), QStringLiteral("品名"));
    EXPECT_EQ(dlg.edtSpecCaption->text(), QStringLiteral("型号"));
    EXPECT_EQ(dlg.rgNegativeStock->checkedId(), 1);
    EXPECT_EQ(dlg.edtSaleTaxRate->value(), 13);
    EXPECT_EQ(dlg.rgSalePrice->checkedId(), 2);
    EXPECT_EQ(dlg.rgBuyPrice->checkedId(), 0);
    EXPECT_TRUE(dlg.chkDuplicateLines->isChecked());
    EXPECT_EQ(dlg.lkpBuyHouse->SelectedId().toInt(), 2);
    // No sale default house was stored, so the lookup shows no selection at all rather than some
    // warehouse.
    EXPECT_EQ(dlg.lkpSaleHouse->currentIndex(), -1);
    ASSERT_EQ(dlg.lstPickLists->count(), 6);
    EXPECT_EQ(dlg.lstPickLists->item(0)->text(), QStringLiteral("常用计量单位"));
    // Item 3 reads 型号, the spec caption stored above.
    EXPECT_EQ(dlg.lstPickLists->item(3)->text(), QStringLiteral("型号"));
    EXPECT_EQ(dlg.lstPickLists->currentRow(), 0);
    EXPECT_EQ(Count(QStringLiteral("options")), 6);
}

TEST_P(OptionSettingTest, OkWritesEverySettingAndTheWindowsOpenedAfterwardsUseThem) {
    Database.Execute(QStringLiteral("insert into bizhong (Id, Name, Rate) values (2, '美元', 1.23456)"));
    {
        // The dialog sits in its own block so it is destroyed before the checks, which then see
        // only what Save wrote to the store and to the process-wide settings.
        TOptionSettingFrm dlg;
        dlg.edtQtyDecimals->setValue(2);
        dlg.edtPriceDecimals->setValue(3);
        dlg.edtNameCaption->setText(QStringLiteral("货名"));
        dlg.edtBuyTaxRate->setValue(13);
        dlg.edtSaleTaxRate->setValue(17);
        // Buy price option 1 and sale price option 2 are read back below through their keys.
        Choose(dlg.rgBuyPrice, 1);
        Choose(dlg.rgSalePrice, 2);
        dlg.chkDuplicateLines->setChecked(false);
        dlg.lkpBuyHouse->SelectById(2);
        dlg.lkpSaleHouse->SelectById(1);
        dlg.lstPickLists->setCurrentRow(0);
        dlg.memPickList->setPlainText(QStringLiteral("个\n箱"));
        dlg.lstPickLists->setCurrentRow(1); // leaving the list keeps its text
        // Save is called directly, so no modal loop is needed and the dialog writes every setting
        // at once.
        dlg.Save();
    }
    EXPECT_EQ(TKeyValue::GetInteger(SettingKey::QtyDecimals, 0), 2);
    EXPECT_EQ(TKeyValue::GetInteger(SettingKey::PriceDecimals, 0), 3);
    EXPECT_EQ(TKeyValue::GetString(SettingKey::NameCaption), QStringLiteral("货名"));
    EXPECT_EQ(TKeyValue::GetInteger(SettingKey::BuyPriceOption, 0), 1);
    EXPECT_EQ(TKeyValue::GetInteger(SettingKey::SalePriceOption, 0), 2);
    EXPECT_FALSE(TKeyValue::GetBool(SettingKey::AllowDuplicateLines, true));
    EXPECT_EQ(TKeyValue::GetVint(SettingKey::BuyDefaultHouse, 0), 2);
    // The pick-list text typed before switching rows is stored one entry per line.
    EXPECT_EQ(TOptions().GetLines(0), (QStringList{QStringLiteral("个"), QStringLiteral("箱")}));

    // Display settings are reloaded at once: decimals, captions and the duplicate-lines flag.
    EXPECT_EQ(DisplaySettings.QtyFormat, QStringLiteral("0.00"));
    EXPECT_EQ(DisplaySettings.PriceDecimals, 3);
    EXPECT_FALSE(DisplaySettings.AllowDuplicateLines);
    // A fresh TWareSet takes its name label from the reloaded captions, so the new caption shows
    // without restarting.
    EXPECT_EQ(TWareSet().NameFld->DisplayLabel, QStringLiteral("货名"));

    // A new document starts with the default warehouse and tax rate of its kind.
    TBuyBillwmFrm buy;
    // The purchase gets the buy house 2 and buy tax 13 chosen in the dialog; the sale below gets
    // house 1 and tax 17.
    buy.NewClick();
    EXPECT_EQ(buy.lkpHouse1->SelectedId().toInt(), 2);
    EXPECT_EQ(buy.cmbRate1->currentText(), QStringLiteral("13"));
    TSaleBillwmFrm sale;
    sale.NewClick();
    EXPECT_EQ(sale.lkpHouse1->SelectedId().toInt(), 1);
    EXPECT_EQ(sale.cmbRate1->currentText(), QStringLiteral("17"));

    // The local price of a foreign-currency line is rounded to the price decimals.
    TKeyValue::SetValue(SettingKey::NegativeStockControl, 0);
    // Negative-stock control is switched off first so the sale is not stopped for stock; price 2
    // at rate 1.23456 is 2.46912 in local money, stored as 2.469 with three price decimals.
    const int id = SaveSale(1, 1, 2, 2, QStringLiteral("1.23456"));
    ASSERT_GT(id, 0) << messages.Last().toStdString();
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select Price from saledl where MastId=%1").arg(id)).toDouble(), 2.469);
}

TEST_P(OptionSettingTest, NegativeStockControlChosenInTheDialogDecidesAnOversoldSale) {
    // Each call of the view appends whether the save was refused; the hook is cleared again in
    // TearDown.
    QList<bool> refusals;
    SetNegativeStockView([&](TStockCheckSet&, bool refused) { refusals.append(refused); });
    struct Case {
        int choice; // 0 "不关心", 1 "当出现负库存后提醒", 2 "不允许负库存"
        bool shown;
        bool saved;
    };
    // Cases run 2, 1, 0 on one database: the dialog stores the choice each time and sales from
    // earlier cases remain, so the sale count is taken afresh before each sale.
    for (const Case c : {Case{2, true, false}, Case{1, true, true}, Case{0, false, true}}) {
        {
            TOptionSettingFrm dlg;
            Choose(dlg.rgNegativeStock, c.choice);
            dlg.Save();
        }
        refusals.clear();
        const int before = Count(QStringLiteral("sale"));
        // 500 units with none in stock always goes below zero, so only the chosen setting decides
        // the outcome.
        const int id = SaveSale(1, 500, 10); // nothing of item 1 is in stock
        EXPECT_EQ(id > 0, c.saved) << c.choice;
        EXPECT_EQ(Count(QStringLiteral("sale")), before + (c.saved ? 1 : 0)) << c.choice;
        ASSERT_EQ(refusals.size(), c.shown ? 1 : 0) << c.choice;
        if (c.shown) {
            // When the view is shown, its refused flag is the reverse of whether the sale was
            // kept.
            EXPECT_EQ(refusals[0], !c.saved) << c.choice;
        }
    }
}

TEST_P(OptionSettingTest, CancelWritesNothingAndForgetsEditedPickLists) {
    // The in-memory pick lists are set without the dialog; after the cancel both they and the
    // options table must still hold 个.
    PickListSet.SetCount(6);
    PickListSet.SetList(0, QStringLiteral("个"), true);
    const QVariant decimals = TKeyValue::GetValue(SettingKey::PriceDecimals);
    // Execute runs the dialog modally, so the edits come from a poll that finds it once shown;
    // switching rows after editing would keep the text inside the dialog, yet reject throws it
    // away.
    WhenModalShows<TOptionSettingFrm>([](TOptionSettingFrm* dlg) {
        dlg->edtPriceDecimals->setValue(5);
        dlg->memPickList->setPlainText(QStringLiteral("箱"));
        dlg->lstPickLists->setCurrentRow(2);
        dlg->reject();
    });
    // Execute returns false when the dialog is rejected.
    EXPECT_FALSE(TOptionSettingFrm::Execute());
    EXPECT_EQ(TKeyValue::GetValue(SettingKey::PriceDecimals), decimals);
    EXPECT_EQ(PickListSet.GetList(0), QStringLiteral("个"));
    EXPECT_EQ(TOptions().GetList(0), QStringLiteral("个"));
}

TEST_P(OptionSettingTest, OnlyAnOperatorWithRightEightOpensTheDialog) {
    // The clerk holds only right 16, so opening the options throws EAbort after exactly one
    // message box.
    SwitchOperator(QStringLiteral("clerk"), QStringLiteral(",16,"));
    EXPECT_THROW(TOptionSettingFrm::Execute(), EAbort);
    EXPECT_EQ(messages.boxes.size(), 1);
}
