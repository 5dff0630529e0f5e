// The windows used from the keyboard alone: every key goes to the widget that has the focus,
// as a real keyboard's would, so a window that leaves the focus elsewhere drops the keys.

#include "trade/TradeFixture.h"

#include "core/TSetModel.h"
#include "ui/grid/TqyBillGrid.h"
#include "ui/masterdata/MasterEditors.h"
#include "ui/support/KeyboardInput.h"
#include "ui/masterdata/TClientListFrm.h"
#include "ui/masterdata/TEmpListFrm.h"
#include "ui/masterdata/TInfoListFrm.h"
#include "ui/masterdata/TSupplierListFrm.h"
#include "ui/masterdata/TWareListFrm.h"
#include "ui/masterdata/TWarePickerFrm.h"
#include "ui/trade/TBuyBillwmFrm.h"
#include "ui/trade/TSaleBillwmFrm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// The text a field shows: a line edit's or a combo box's.
QString FieldText(QWidget* field) {
    if (auto* e = qobject_cast<QLineEdit*>(field)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(field)) return c->currentText();
    return {};
}

// The field of the first row of a dialog's form.
QWidget* FirstFormField(QDialog* dialog) {
    auto* form = dialog->findChild<QFormLayout*>();
    if (!form) return nullptr;
    QLayoutItem* item = form->itemAt(0, QFormLayout::FieldRole);
    return item ? item->widget() : nullptr;
}

QVariant Cell(TBillwmFrm* frm, int row, const char* field) {
    TDataSet* ds = frm->DBGrid1->DataSet();
    return ds->CellValue(row, ds->FieldByName(QString::fromLatin1(field))->Index());
}

QString CurrentColumn(TBillwmFrm* frm) {
    return frm->DBGrid1->SetModel()->FieldAt(frm->DBGrid1->currentIndex().column())->FieldName;
}

class KeyboardTest : public TradeTest {
protected:
    void SetUp() override {
        TradeTest::SetUp();
        if (IsSkipped()) return;
        InstallMasterEditors();
    }
};
INSTANTIATE_TEST_SUITE_P(SQLite, KeyboardTest, ::testing::Values(TEngine::SQLite), EngineName);

// A new document with its warehouse chosen, and its goods picker opened with F2.
template <class W> TWarePickerFrm* OpenPicker(W& frm) {
    frm.show();
    QApplication::setActiveWindow(&frm);
    QTest::keyClick(&frm, Qt::Key_N, Qt::ControlModifier);
    frm.lkpHouse1->SelectById(1);
    Key(Qt::Key_F2);
    return frm.WarePicker();
}

TEST_P(KeyboardTest, TypingLandsInTheFirstFieldOfEveryWindowOpened) {
    struct Case {
        const char* name;
        std::function<void()> check;
    };
    const QString typed = QStringLiteral("abc");
    auto picker = [&](auto& frm) {
        TWarePickerFrm* p = OpenPicker(frm);
        ASSERT_NE(p, nullptr);
        Type(typed);
        EXPECT_EQ(p->SearchEdit->text(), typed) << "focus on " << FocusName().toStdString();
    };
    // An editor opened from its list: the keys go to the first field of its form.
    auto editor = [&](QAction* add) {
        QString landed = QStringLiteral("(editor did not open)");
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            QWidget* first = FirstFormField(dialog);
            Type(typed);
            landed = first ? FieldText(first) : QStringLiteral("(no form)");
            dialog->reject();
        });
        add->trigger();
        EXPECT_EQ(landed, typed) << "focus was on " << FocusName().toStdString();
    };
    const Case cases[] = {
        {"picker from a purchase", [&] { TBuyBillwmFrm frm; picker(frm); }},
        {"picker from a sale", [&] { TSaleBillwmFrm frm; picker(frm); }},
        {"goods editor", [&] { TWareListFrm l; l.show(); editor(l.AddAction1); }},
        {"customer editor", [&] { TClientListFrm l; l.show(); editor(l.AddAction1); }},
        {"supplier editor", [&] { TSupplierListFrm l; l.show(); editor(l.AddAction1); }},
        {"employee editor", [&] { TEmpListFrm l; l.show(); editor(l.AddAction1); }},
        {"warehouse editor", [&] {
             std::unique_ptr<TInfoListFrm> l(TInfoListFrm::ShowHouses(nullptr));
             editor(l->AddAction1);
         }},
        {"currency editor", [&] {
             std::unique_ptr<TInfoListFrm> l(TInfoListFrm::ShowBizhongs(nullptr));
             editor(l->AddAction1);
         }},
        {"size editor", [&] {
             std::unique_ptr<TInfoListFrm> l(TInfoListFrm::ShowSizes(nullptr));
             editor(l->AddAction1);
         }},
        {"account editor", [&] {
             std::unique_ptr<TInfoListFrm> l(TInfoListFrm::ShowBanks(nullptr));
             editor(l->AddAction1);
         }},
        {"finance item editor", [&] {
             std::unique_ptr<TInfoListFrm> l(TInfoListFrm::ShowIncomeItems(nullptr));
             editor(l->AddAction1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

// From Ctrl+N to approval: Enter walks the header (Down chooses in a list), the grid's Enter
// past the last line opens the picker, a typed code and Enter take the item, Tab walks the
// editable cells, Ctrl+S saves and F9 approves.
template <class W> void EnterFromTheKeyboard(W& frm) {
    frm.show();
    QApplication::setActiveWindow(&frm);
    QTest::keyClick(&frm, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(Focus(), frm.dtpDate1) << "New left the caret on " << FocusName().toStdString();
    Key(Qt::Key_Return);
    ASSERT_EQ(Focus(), frm.lkpPartner1) << FocusName().toStdString();
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    ASSERT_EQ(Focus(), frm.lkpHouse1) << FocusName().toStdString();
    Key(Qt::Key_Down);
    for (QWidget* next : std::initializer_list<QWidget*>{frm.lkpType1, frm.cmbRate1, frm.lkpPerson1}) {
        Key(Qt::Key_Return);
        ASSERT_TRUE(next == Focus() || next->isAncestorOf(Focus()))
            << FocusName().toStdString();
    }
    Key(Qt::Key_Down);
    for (QWidget* next : std::initializer_list<QWidget*>{frm.lkpBizhong1, frm.edtBizhongRate1, frm.edtNote1}) {
        Key(Qt::Key_Return);
        ASSERT_EQ(next, Focus()) << FocusName().toStdString();
    }
    Key(Qt::Key_Return);
    ASSERT_EQ(Focus(), frm.DBGrid1) << FocusName().toStdString();
    Key(Qt::Key_Return);
    TWarePickerFrm* picker = frm.WarePicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(Focus(), picker->SearchEdit) << FocusName().toStdString();
    Type(QStringLiteral("W2"));
    Key(Qt::Key_Return);
    ASSERT_EQ(frm.DBGrid1->DataSet()->RecordCount(), 1);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(CurrentColumn(&frm), QStringLiteral("Qty"));
    Type(QStringLiteral("4"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(CurrentColumn(&frm), QStringLiteral("Price1"));
    Type(QStringLiteral("12.5"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Cell(&frm, 0, "Qty").toDouble(), 4);
    EXPECT_EQ(Cell(&frm, 0, "Price1").toDouble(), 12.5);
    EXPECT_EQ(Cell(&frm, 0, "Fund1").toDouble(), 50);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(frm.State(), TDocumentFrm::Browse);
    Key(Qt::Key_F9);
    EXPECT_EQ(frm.State(), TDocumentFrm::Approved);
}

TEST_P(KeyboardTest, APurchaseAndASaleGoFromNewToApprovalWithoutAClick) {
    messages.answers = {TMsgResult::Yes, TMsgResult::Yes}; // a sale below stock goes on
    {
        SCOPED_TRACE("purchase");
        TBuyBillwmFrm frm;
        EnterFromTheKeyboard(frm);
        EXPECT_EQ(Count(QStringLiteral("buy"), QStringLiteral("CheckTime is not null")), 1);
    }
    {
        SCOPED_TRACE("sale");
        TSaleBillwmFrm frm;
        EnterFromTheKeyboard(frm);
        EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("CheckTime is not null")), 1);
    }
}

TEST_P(KeyboardTest, EnterInThePickerTakesTheOnlyMatchOrGoesToTheList) {
    TBuyBillwmFrm frm;
    TWarePickerFrm* picker = OpenPicker(frm);
    ASSERT_NE(picker, nullptr);
    Type(QStringLiteral("货品"));
    Key(Qt::Key_Return); // three match: the list takes the keys
    EXPECT_EQ(frm.DBGrid1->DataSet()->RecordCount(), 0);
    EXPECT_EQ(Focus(), picker->WareGrid);
    Type(QStringLiteral("3")); // typing goes back to the search box: "3" matches one
    Key(Qt::Key_Return);
    ASSERT_EQ(frm.DBGrid1->DataSet()->RecordCount(), 1);
    EXPECT_EQ(Cell(&frm, 0, "WareCode").toString(), QStringLiteral("W3"));
}

TEST_P(KeyboardTest, KeysTypedOnAReadOnlyCellGoToTheNextEditableOne) {
    TBuyBillwmFrm frm;
    frm.show();
    QApplication::setActiveWindow(&frm);
    frm.NewClick();
    frm.lkpHouse1->SelectById(1);
    RWare ware;
    ware.Id = 1;
    ware.Code = QStringLiteral("W1");
    frm.PickWare(ware);
    TSetModel* model = frm.DBGrid1->SetModel();
    // The local-currency price is computed, not typed: the keys go on to the document price.
    const int local = model->ColumnOf(frm.DBGrid1->DataSet()->FieldByName(QStringLiteral("Price")));
    frm.DBGrid1->setCurrentIndex(model->index(0, local));
    frm.DBGrid1->setFocus();
    Type(QStringLiteral("7"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Cell(&frm, 0, "Price1").toDouble(), 7);
    EXPECT_EQ(CurrentColumn(&frm), QStringLiteral("dlNote"));
    // Shift+Tab goes back over the read-only amount to the price, then over the local price
    // and amount to the quantity.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(CurrentColumn(&frm), QStringLiteral("Price1"));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(CurrentColumn(&frm), QStringLiteral("Qty"));
}

} // namespace
