#pragma once
// The part of the transfer and stock-count windows that depends on the document kind: its
// record, service, line set, header list and finder, and how its warehouses are shown and read
// (see TMoveBillFrm.h); the window itself computes a posted line.

#include "ui/documents/BillPrinting.h"
#include "ui/documents/TDocumentBillFrm.h"
#include "ui/stock/TStockBillFrm.h"
#include "ui/base/TComboBox.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/base/TqyEdit.h"
#include "core/TDisplaySettings.h"

#include <QLabel>

template <class K>
class TStockDocFrm : private TLineSetHolder<typename K::LineSet>,
                     public TDocumentBillFrm<typename K::Bill, TStockBillFrm> {
    using Base = TDocumentBillFrm<typename K::Bill, TStockBillFrm>;

public:
    using Record = typename K::Record;
    using Bill = typename K::Bill;

    explicit TStockDocFrm(QWidget* parent) : Base(K::Info(), &m_lineSet, parent) {
        this->Showing([this] { this->ShowEmpty(); });
        this->SetState(TDocumentFrm::Closed);
    }

    typename K::LineSet& Lines() { return m_lineSet; }
    typename K::Finder* Finder() const { return static_cast<typename K::Finder*>(this->FinderWindow()); }
    typename K::Finder* EnsureFinder() { return static_cast<typename K::Finder*>(this->EnsureFinderWindow()); }

    // Creates a window, loads the document (0 or less: the latest one) and shows it; false when
    // no document was found (the window then shows nothing, state 3).
    template <class W> static bool OpenWindow(QWidget* owner, int id, W** window) {
        auto* frm = new W(owner);
        if (window) *window = frm;
        return frm->ShowOn(id);
    }

protected:
    using TLineSetHolder<typename K::LineSet>::m_lineSet;
    using Base::m_current;
    using TStockBillFrm::m_info;

    QString Validate(const Record& r) override { return Bill::Validate(r, DisplaySettings.AllowDuplicateLines); }

    void PrintCurrent() override {
        typename K::ListSet list;
        list.Condition().BillIdFld->SetValue(m_current.Id);
        list.Open();
        PrintBill({list.DataSet(), m_lineSet.DataSet()}, m_info.ReportGroup);
    }

    TDocumentFinderFrm* CreateFinder() override { return new typename K::Finder(this); }

    bool AppendWare(int wareId, int houseId) override { return m_lineSet.AddWare(wareId, houseId); }

    void ShowRecord(const Record& r) override {
        this->dtpDate1->SetAsDate(r.BizDate.isValid() ? QVariant(r.BizDate.date()) : QVariant(QDate::currentDate()));
        K::ShowHouses(*this, r);
        this->SelectId(this->lkpHandman1, r.HandmanId);
        this->edtNote1->setText(r.Note);
        this->edtKeyword1->clear();
        this->lblCode1->setText(r.Code.isEmpty() ? QString() : QStringLiteral("单号: %1").arg(r.Code));
        this->ShowStatus(r.Billman, r.BillTime, r.Checkman, r.CheckTime);
        m_lineSet.SetAsDatas(r.Details);
    }

    // The record the controls describe; the header's Fund is the sum of the lines'.
    Record BuildRecord() override {
        Record r = this->EditedRecord();
        r.BizDate = QDateTime(this->BizDate(), QTime(0, 0));
        K::ReadHouses(*this, r);
        r.HandmanId = this->SelectedId(this->lkpHandman1);
        r.HandmanName = this->lkpHandman1->currentText();
        r.Note = this->edtNote1->text();
        const auto before = r.Details;
        r.Details = m_lineSet.AsDatas();
        // A line's size line follows its size; a kept line keeps the keys of its own.
        const QHash<QString, int> sizeIds = SizeIds();
        for (auto& line : r.Details) {
            for (const auto& old : before)
                if (line.dlId > 0 && old.dlId == line.dlId) line.Sizes = old.Sizes;
            DeriveSizeLines(line, sizeIds);
        }
        r.Fund = LinesFund(r.Details);
        return r;
    }
};
