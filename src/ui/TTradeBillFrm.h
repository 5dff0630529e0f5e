#pragma once
// The part of the purchase and sale windows that depends on the document kind: its record,
// service, line set, lists, finder and price history. K names them (see TBuyBillwmFrm.h).

#include "TBillwmFrm.h"
#include "TComboBox.h"
#include "TqyComboBox.h"
#include "TqyDateTimePicker.h"
#include "TqyEdit.h"
#include "core/Format.h"
#include "core/Messages.h"
#include "core/TDisplaySettings.h"
#include "core/TKeyValue.h"
#include "core/TOperator.h"
#include "data/TBizhongSet.h"
#include "data/TDB.h"
#include "trade/TTradeAmounts.h"

#include <QLabel>
#include <QPointer>

// Prints the data sets (header row first, lines second) with the templates of a report group;
// the program shows the report window, tests print to a file.
using TBillPrinter = std::function<void(const QList<TDataSet*>& dataSets, int group)>;
void SetBillPrinter(TBillPrinter printer);
void PrintBill(const QList<TDataSet*>& dataSets, int group);

// Opens the goods property window of an item; installed by the program once it exists.
using TWarePropOpener = std::function<void(QWidget* owner, int wareId)>;
void SetWarePropOpener(TWarePropOpener opener);
void OpenWareProperties(QWidget* owner, int wareId);

// Holds the line set so that it exists before the window's base builds the grid over it.
template <class L> struct TLineSetHolder {
    L m_lineSet;
};

template <class K> class TTradeBillFrm : private TLineSetHolder<typename K::LineSet>, public TBillwmFrm {
    using TLineSetHolder<typename K::LineSet>::m_lineSet;

public:
    using Record = typename K::Record;
    using Bill = typename K::Bill;

    explicit TTradeBillFrm(QWidget* parent) : TBillwmFrm(K::Info(), &m_lineSet, parent) {
        FillLists();
        Showing([this] { ShowEmpty(); });
        SetState(Closed);
    }

    bool LoadBill(int id) override {
        Record r;
        r.Id = id;
        if (!Bill::Load(r)) {
            NotFound(id);
            return false;
        }
        m_current = r;
        TakeCurrent();
        return true;
    }

    // Shows the window and loads a document into it (0 or less: the latest one); false after the
    // not-found message, the window then showing nothing.
    bool ShowOn(int id) {
        if (id <= 0 && !Bill::LastId(id)) id = 0;
        show();
        if (id > 0) return LoadBill(id);
        NotFound(id);
        return false;
    }

    // The document last loaded or saved.
    const Record& Current() const { return m_current; }
    typename K::Finder* Finder() const { return m_finder; }
    typename K::LineSet& Lines() { return m_lineSet; }
    // Creates the finder once, its open callback loading into this window.
    typename K::Finder* EnsureFinder() {
        if (!m_finder) {
            m_finder = new typename K::Finder(this);
            m_finder->OnOpen = [this](int id) { return LoadBill(id); };
        }
        return m_finder;
    }

protected:
    int CurrentId() const override { return m_current.Id; }
    bool CurrentApproved() const override { return m_current.CheckTime.isValid(); }
    QString CurrentBillman() const override { return m_current.Billman; }
    QString CurrentCode() const override { return m_current.Code; }

    void ShowCurrent() override { ShowRecord(m_current); }

    void ShowNewRecord(bool copy) override {
        Record r;
        if (copy) {
            r = m_current;
            r.Code.clear();
            for (auto& line : r.Details) line.dlId = 0;
            r.Checkman.clear();
            r.CheckTime = {};
        } else {
            r.TypeId = 1;
            r.TaxRate = TKeyValue::GetInteger(m_info.TaxRateKey, 0);
            // A new document starts in the local currency, whose rate is 1 by definition.
            r.BizhongId = TBizhongSet::LocalId();
            r.BizhongRate = 1;
        }
        r.Id = 0;
        const QDateTime now = TDB::ServerNow();
        r.BizDate = QDateTime(now.date(), QTime(0, 0));
        r.Billman = Operator.LoginId;
        r.BillTime = now;
        ShowRecord(r);
    }

    void ShowEmpty() override {
        Record r;
        r.BizDate = QDateTime(QDate::currentDate(), QTime(0, 0));
        ShowRecord(r);
        lkpType1->setCurrentIndex(-1);
    }

    TSaveOutcome SaveRecord(QString& message) override {
        Record r = BuildRecord();
        message = Bill::Validate(r);
        if (!message.isEmpty()) return TSaveOutcome::Invalid;
        // The service runs the negative-stock check and may refuse the save.
        if (!Bill::Save(r, message)) return TSaveOutcome::Failed;
        m_current = r;
        return TSaveOutcome::Saved;
    }

    bool DeleteCurrent(QString& message) override { return Bill::Delete(m_current, message); }
    bool CheckCurrent() override { return Bill::Check(m_current); }
    int PriorIdOfCurrent() const override { return Bill::PriorId(m_current); }
    int NextIdOfCurrent() const override { return Bill::NextId(m_current); }

    void PrintCurrent() override {
        typename K::ListSet list;
        list.Condition().xBillIdFld->SetValue(m_current.Id);
        list.Open();
        PrintBill({list.DataSet(), m_lineSet.DataSet()}, m_info.ReportGroup);
    }

    void ShowFinder() override { EnsureFinder()->exec(); }

    bool FinderStep(bool forward, int& id) override {
        return m_finder && (forward ? m_finder->Next(id) : m_finder->Prior(id));
    }

    double LastPrice(int wareId, int partnerId) override {
        typename K::Details details;
        K::SetPartner(details.Condition(), partnerId);
        details.Condition().xWareIdFld->SetValue(wareId);
        details.Condition().xTopFld->SetValue(1);
        details.Condition().xOrderByDateDescFld->SetValue(true);
        details.Open();
        if (details.IsEmpty()) return 0;
        // The stored price is local; this document's lines are in its own currency.
        return TTradeAmounts::DocumentPrice(details.PriceFld->AsFloat(), Number(edtBizhongRate1->text()),
                                            DisplaySettings.PriceDecimals);
    }

    void ShowPriceHistory(int wareId, int partnerId) override { K::PriceFrm::Execute(this, wareId, partnerId); }
    void ShowWareProperties(int wareId) override { OpenWareProperties(this, wareId); }

private:
    void ShowRecord(const Record& r) {
        dtpDate1->SetAsDate(r.BizDate.isValid() ? QVariant(r.BizDate.date()) : QVariant(QDate::currentDate()));
        SelectId(lkpHouse1, r.HouseId);
        SelectId(lkpPartner1, r.ClientId);
        SelectId(lkpPerson1, K::Person(r));
        SelectId(lkpType1, r.TypeId);
        SelectId(lkpBizhong1, r.BizhongId);
        SelectId(lkpBank1, r.RecpBankId);
        cmbRate1->setEditText(QString::number(r.TaxRate));
        edtBizhongRate1->SetAsDouble(r.BizhongRate);
        edtShldFund1->SetAsDouble(r.ShldFund1);
        edtRecpFund1->SetAsDouble(r.RecpFund1);
        edtNote1->setText(r.Note);
        lblCode1->setText(r.Code.isEmpty() ? QString() : QStringLiteral("单号: %1").arg(r.Code));
        ShowStatus(r.Billman, r.BillTime, r.Checkman, r.CheckTime);
        m_lineSet.SetAsDatas(r.Details);
    }

    static double Number(const QString& text) { return QString(text).remove(QLatin1Char(',')).toDouble(); }

    // The record the controls describe, its amounts computed by the service's routine.
    Record BuildRecord() {
        Record r;
        if (State() == Modified) {
            r = m_current;
        } else {
            r.Billman = Operator.LoginId;
            r.BillTime = TDB::ServerNow();
        }
        const QDate date = dtpDate1->AsDate().toDate();
        r.BizDate = QDateTime(date.isValid() ? date : QDate::currentDate(), QTime(0, 0));
        r.HouseId = SelectedId(lkpHouse1);
        r.HouseName = lkpHouse1->currentText();
        r.ClientId = SelectedId(lkpPartner1);
        K::PartnerName(r) = lkpPartner1->currentText();
        K::Person(r) = SelectedId(lkpPerson1);
        K::PersonName(r) = lkpPerson1->currentText();
        r.TypeId = SelectedId(lkpType1);
        r.TypeName = lkpType1->currentText();
        r.TaxRate = cmbRate1->currentText().trimmed().toInt();
        r.BizhongId = SelectedId(lkpBizhong1);
        r.BizhongName = lkpBizhong1->currentText();
        r.BizhongRate = Number(edtBizhongRate1->text());
        r.RecpFund1 = Number(edtRecpFund1->text());
        r.RecpBankId = SelectedId(lkpBank1);
        r.RecpBankName = lkpBank1->currentText();
        r.Note = edtNote1->text();
        const auto before = r.Details;
        r.Details = m_lineSet.AsDatas();
        // Size lines are not in the grid: a kept line keeps its own.
        for (auto& line : r.Details)
            for (const auto& old : before)
                if (line.dlId > 0 && old.dlId == line.dlId) line.Sizes = old.Sizes;
        TTradeAmounts::Compute(r, DisplaySettings.PriceDecimals);
        return r;
    }

    Record m_current;
    QPointer<typename K::Finder> m_finder;
};
