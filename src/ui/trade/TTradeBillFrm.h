/*
 * A template that gives the purchase and sale document windows their kind-specific behaviour. K
 * supplies the record, service, line set, list, finder, details and price window types, plus
 * accessors for the partner and person fields. The constructor fills the lists, shows an empty
 * form and starts in Closed. ShowRecord and BuildRecord move a record between the controls and the
 * line set; BuildRecord keeps each kept line's sizes and recomputes the amounts. The line set
 * lives in the private base listed first, so it is constructed before the window base that
 * receives its address.
 */
#pragma once
// The part of the purchase and sale windows that depends on the document kind: its record,
// service, line set, finder and price history. K names them (see TBuyBillwmFrm.h).

#include "ui/documents/BillPrinting.h"
#include "ui/documents/TDocumentBillFrm.h"
#include "ui/trade/TBillwmFrm.h"
#include "ui/base/TComboBox.h"
#include "ui/base/TqyComboBox.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/base/TqyEdit.h"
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

template <class K>
class TTradeBillFrm : private TLineSetHolder<typename K::LineSet>, public TDocumentBillFrm<typename K::Bill, TBillwmFrm> {
    using TLineSetHolder<typename K::LineSet>::m_lineSet;
    using Base = TDocumentBillFrm<typename K::Bill, TBillwmFrm>;

public:
    using Record = typename K::Record;
    using Bill = typename K::Bill;

    explicit TTradeBillFrm(QWidget* parent) : Base(K::Info(), &m_lineSet, parent) {
        this->FillLists();
        this->Showing([this] { this->ShowEmpty(); });
        this->SetState(TDocumentFrm::Closed);
    }

    typename K::Finder* Finder() const { return static_cast<typename K::Finder*>(this->FinderWindow()); }
    typename K::LineSet& Lines() { return m_lineSet; }
    // Creates the finder once, its open callback loading into this window.
    typename K::Finder* EnsureFinder() { return static_cast<typename K::Finder*>(this->EnsureFinderWindow()); }

protected:
    using Base::m_current;
    using TBillwmFrm::m_info;

    void StartNew(Record& r) override {
        // A new document takes type 1 and the stored default tax rate (0 if none). It takes the
        // default warehouse only when the stored one is positive.
        r.TypeId = 1;
        r.TaxRate = TKeyValue::GetInteger(m_info.TaxRateKey, 0);
        if (const int house = TKeyValue::GetVint(m_info.HouseKey, 0); house > 0) r.HouseId = house;
        // A new document starts in the local currency, whose rate is 1 by definition.
        r.BizhongId = TBizhongSet::LocalId();
        r.BizhongRate = 1;
    }

    void ShowEmpty() override {
        Base::ShowEmpty();
        // The type list is cleared after the base empties the form, so no type shows until one is
        // loaded or chosen.
        this->lkpType1->setCurrentIndex(-1);
    }

    QString Validate(const Record& r) override { return Bill::Validate(r); }

    void PrintCurrent() override {
        // The print header comes from a list query on this document's Id; it and the lines go to
        // the report group named in the window info.
        typename K::ListSet list;
        list.Condition().xBillIdFld->SetValue(m_current.Id);
        list.Open();
        PrintBill({list.DataSet(), m_lineSet.DataSet()}, m_info.ReportGroup);
    }

    TDocumentFinderFrm* CreateFinder() override { return new typename K::Finder(this); }

    // Looks up the newest detail line for this ware and partner (top 1, newest date first); when
    // there is none, the price is 0.
    double LastPrice(int wareId, int partnerId) override {
        typename K::Details details;
        K::SetPartner(details.Condition(), partnerId);
        details.Condition().xWareIdFld->SetValue(wareId);
        details.Condition().xTopFld->SetValue(1);
        details.Condition().xOrderByDateDescFld->SetValue(true);
        details.Open();
        if (details.IsEmpty()) return 0;
        // The stored price is local; this document's lines are in its own currency.
        return TTradeAmounts::DocumentPrice(details.PriceFld->AsFloat(), Number(this->edtBizhongRate1->text()),
                                            DisplaySettings.PriceDecimals);
    }

    void ShowPriceHistory(int wareId, int partnerId) override { K::PriceFrm::Execute(this, wareId, partnerId); }
    void ShowWareProperties(int wareId) override { OpenWareProperties(this, wareId); }

    void ShowRecord(const Record& r) override {
        this->dtpDate1->SetAsDate(r.BizDate.isValid() ? QVariant(r.BizDate.date()) : QVariant(QDate::currentDate()));
        this->SelectId(this->lkpHouse1, r.HouseId);
        this->SelectId(this->lkpPartner1, r.ClientId);
        // K::Person selects which person field of the record this document kind uses.
        this->SelectId(this->lkpPerson1, K::Person(r));
        this->SelectId(this->lkpType1, r.TypeId);
        this->SelectId(this->lkpBizhong1, r.BizhongId);
        this->SelectId(this->lkpBank1, r.RecpBankId);
        // The tax rate is set as edit text, so a rate that is not in the list still shows.
        this->cmbRate1->setEditText(QString::number(r.TaxRate));
        this->edtBizhongRate1->SetAsDouble(r.BizhongRate);
        this->edtShldFund1->SetAsDouble(r.ShldFund1);
        this->edtRecpFund1->SetAsDouble(r.RecpFund1);
        this->edtNote1->setText(r.Note);
        this->lblCode1->setText(r.Code.isEmpty() ? QString() : QStringLiteral("单号: %1").arg(r.Code));
        this->ShowStatus(r.Billman, r.BillTime, r.Checkman, r.CheckTime);
        m_lineSet.SetAsDatas(r.Details);
    }

    // The record the controls describe, its amounts computed by the service's routine.
    Record BuildRecord() override {
        Record r = this->EditedRecord();
        const QDate date = this->dtpDate1->AsDate().toDate();
        r.BizDate = QDateTime(date.isValid() ? date : QDate::currentDate(), QTime(0, 0));
        r.HouseId = this->SelectedId(this->lkpHouse1);
        r.HouseName = this->lkpHouse1->currentText();
        r.ClientId = this->SelectedId(this->lkpPartner1);
        K::PartnerName(r) = this->lkpPartner1->currentText();
        K::Person(r) = this->SelectedId(this->lkpPerson1);
        K::PersonName(r) = this->lkpPerson1->currentText();
        r.TypeId = this->SelectedId(this->lkpType1);
        r.TypeName = this->lkpType1->currentText();
        // Text that is not an integer gives 0, e.g. "12.5" becomes 0.
        r.TaxRate = this->cmbRate1->currentText().trimmed().toInt();
        r.BizhongId = this->SelectedId(this->lkpBizhong1);
        r.BizhongName = this->lkpBizhong1->currentText();
        // The rate and the received amount go through Number, so grouped digits such as "1,000"
        // are accepted.
        r.BizhongRate = Number(this->edtBizhongRate1->text());
        r.RecpFund1 = Number(this->edtRecpFund1->text());
        r.RecpBankId = this->SelectedId(this->lkpBank1);
        r.RecpBankName = this->lkpBank1->currentText();
        r.Note = this->edtNote1->text();
        // The edited record's lines are copied before Details is overwritten from the grid, so
        // their sizes can be carried over.
        const auto before = r.Details;
        r.Details = m_lineSet.AsDatas();
        // Size lines are not in the grid: a kept line keeps its own.
        for (auto& line : r.Details)
            for (const auto& old : before)
                if (line.dlId > 0 && old.dlId == line.dlId) line.Sizes = old.Sizes;
        // Amounts are computed only after the lines are in place, using the price decimals from
        // the display settings.
        TTradeAmounts::Compute(r, DisplaySettings.PriceDecimals);
        return r;
    }

private:
    // Strips thousands separators before parsing, e.g. "12,345.60" gives 12345.6; text that does
    // not parse gives 0.
    static double Number(const QString& text) { return QString(text).remove(QLatin1Char(',')).toDouble(); }
};
