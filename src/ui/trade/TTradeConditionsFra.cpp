/*
 * Builds a grid of label-and-field pairs for trade query conditions and copies what the user
 * filled in into a TDocumentCondition. The constructor creates the controls, places them through
 * the add lambda, wires the picker buttons and ends with Reset. The report layout adds four
 * free-text edits and, for sales, a district picker; the summary layout leaves those pointers
 * null. The pickers store their choice twice: as display text in a read-only edit and in WareId,
 * CataCode or DistCode. WriteTo reads those members, not the display text.
 */
#include "ui/trade/TTradeConditionsFra.h"

#include "ui/base/TComboBox.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/base/TqyEdit.h"
#include "ui/masterdata/TTreePickFrm.h"
#include "ui/masterdata/TWarePickerFrm.h"
#include "ui/trade/TradeLookups.h"
#include "core/Errors.h"
#include "documents/TDocumentCondition.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// Writes a combo's chosen id and its shown text into the id and name fields. An id of zero or
// less, which is what toInt gives for a value that is not a number, leaves both fields untouched.
void SetIdAndName(TDocumentCondition& c, const char* idField, const char* nameField, const TComboBox* combo) {
    const int id = combo->SelectedId().toInt();
    if (id <= 0) return;
    c.FieldByName(QString::fromLatin1(idField))->SetValue(id);
    c.FieldByName(QString::fromLatin1(nameField))->SetValue(combo->currentText());
}

// Stores the trimmed text, so "  A01 " becomes "A01". Text that is empty after trimming sets
// nothing.
void SetText(TDocumentCondition& c, const char* field, const QString& text) {
    if (!text.trimmed().isEmpty()) c.FieldByName(QString::fromLatin1(field))->SetValue(text.trimmed());
}

} // namespace

TTradeConditionsFra::TTradeConditionsFra(bool sale, TLayout layout, QWidget* parent)
    : QWidget(parent), m_sale(sale), m_grid(new QGridLayout(this)) {
    m_grid->setContentsMargins(4, 2, 4, 2);
    m_grid->setHorizontalSpacing(6);
    m_grid->setVerticalSpacing(3);
    auto edit = [this](const char* name, bool readOnly = false) {
        auto* e = new TqyEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        return e;
    };
    auto combo = [this](const char* name) {
        auto* c = new TComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    auto date = [this](const char* name) {
        auto* d = new TqyDateTimePicker(this);
        d->setObjectName(QString::fromLatin1(name));
        // The checkbox lets a date be left out, because WriteTo uses a date only while it is
        // ticked.
        d->SetShowCheckbox(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        return d;
    };
    // cell counts the pairs placed so far. Each pair takes a label column and a field column, so
    // with four pairs per row cell 5 lands in row 1, with the label in column 2 and the field in
    // column 3.
    int cell = 0;
    const int perRow = layout == TLayout::Report ? 4 : 4;
    auto add = [&](const QString& caption, QWidget* field) {
        const int row = cell / perRow, pair = cell % perRow;
        m_grid->addWidget(new QLabel(caption, this), row, pair * 2, Qt::AlignRight | Qt::AlignVCenter);
        m_grid->addWidget(field, row, pair * 2 + 1);
        // Only field columns stretch, so labels keep their natural width.
        m_grid->setColumnStretch(pair * 2 + 1, 1);
        ++cell;
    };
    const bool report = layout == TLayout::Report;
    dtpBegin1 = date("dtpBegin1");
    dtpEnd1 = date("dtpEnd1");
    lkpPartner1 = combo("lkpPartner1");
    lkpHouse1 = combo("lkpHouse1");
    lkpPerson1 = combo("lkpPerson1");
    lkpType1 = combo("lkpType1");
    edtCata1 = edit("edtCata1", true);
    edtWare1 = edit("edtWare1", true);
    // sale switches the partner and employee captions here and the field names WriteTo uses.
    const QString partner = sale ? QStringLiteral("客户") : QStringLiteral("供货商");
    const QString person = sale ? QStringLiteral("业务员") : QStringLiteral("采购员");
    add(report ? QStringLiteral("时间段") : QStringLiteral("起始日期"), dtpBegin1);
    add(report ? QStringLiteral("至") : QStringLiteral("截止日期"), dtpEnd1);
    add(partner, WithButton(lkpPartner1, btnPartner1, "btnPartner1"));
    add(QStringLiteral("仓库"), lkpHouse1);
    add(person, lkpPerson1);
    add(report ? QStringLiteral("类型") : QStringLiteral("方向"), lkpType1);
    add(report ? QStringLiteral("货品类别") : QStringLiteral("货物类别"), WithButton(edtCata1, btnCata1, "btnCata1"));
    add(report ? QStringLiteral("货品") : QStringLiteral("货物"), WithButton(edtWare1, btnWare1, "btnWare1"));
    // The four free-text edits and the district picker exist only in the report layout. Elsewhere
    // their pointers stay null, which Reset and WriteTo check for.
    if (report) {
        edtWareCode1 = edit("edtWareCode1");
        edtLookId1 = edit("edtLookId1");
        edtWareName1 = edit("edtWareName1");
        edtNote1 = edit("edtNote1");
        add(QStringLiteral("货号"), edtWareCode1);
        add(QStringLiteral("助查码"), edtLookId1);
        add(QStringLiteral("品名"), edtWareName1);
        add(QStringLiteral("备注"), edtNote1);
        if (sale) {
            edtDist1 = edit("edtDist1", true);
            add(QStringLiteral("区域"), WithButton(edtDist1, btnDist1, "btnDist1"));
            connect(btnDist1, &QToolButton::clicked, this, &TTradeConditionsFra::PickDistrict);
        }
    }
    // EAbort from Pick is caught so it does not propagate out of the Qt slot.
    connect(btnPartner1, &QToolButton::clicked, this, [this] {
        try {
            lkpPartner1->Pick();
        } catch (const EAbort&) {
            // a refused right has been shown
        }
    });
    connect(btnCata1, &QToolButton::clicked, this, &TTradeConditionsFra::PickCategory);
    connect(btnWare1, &QToolButton::clicked, this, &TTradeConditionsFra::PickWare);
    // Gives the controls their starting state and fills the combo lists.
    Reset();
}

// Wraps a field and a new tool button in a zero-margin row and stores the button through the
// reference, which sets the caller's member. The field stretches while the button keeps its size.
// NoFocus keeps the button out of keyboard focus, so Tab moves from field to field.
QWidget* TTradeConditionsFra::WithButton(QWidget* field, QToolButton*& button, const char* name) {
    button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("..."));
    button->setFocusPolicy(Qt::NoFocus);
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(field, 1);
    row->addWidget(button);
    return box;
}

void TTradeConditionsFra::Reset() {
    // Both dates show today but are unticked, so they add nothing to a query until ticked.
    for (TqyDateTimePicker* p : {dtpBegin1, dtpEnd1}) {
        p->SetAsDate(QDate::currentDate());
        p->SetChecked(false);
    }
    LoadTradeLookups(m_sale, lkpPartner1, lkpType1, lkpHouse1, lkpPerson1);
    // Index -1 leaves each reloaded combo with no selection.
    for (TComboBox* c : {lkpPartner1, lkpHouse1, lkpPerson1, lkpType1}) c->setCurrentIndex(-1);
    // The report-only edits may be null in the summary layout.
    for (TqyEdit* e : {edtCata1, edtWare1, edtWareCode1, edtLookId1, edtWareName1, edtNote1, edtDist1})
        if (e) e->clear();
    // The stored codes are cleared along with their edits because WriteTo reads these members, not
    // the edit text.
    WareId = 0;
    CataCode.clear();
    DistCode.clear();
}

// For example, code "A1", name "Bolt" and partNo "M6" show as "A1,Bolt,M6". Only the id is kept
// for the query.
void TTradeConditionsFra::SetWare(int id, const QString& code, const QString& name, const QString& partNo) {
    WareId = id;
    edtWare1->setText(QStringLiteral("%1,%2,%3").arg(code, name, partNo));
}

void TTradeConditionsFra::PickCategory() {
    // The tree opens on the current CataCode, and the callback stores the chosen code and shows
    // its name. The form is deleted as soon as exec returns.
    auto* frm = TTreePickFrm::ForCategories(CataCode, false, [this](const RWareCata& c) {
        CataCode = c.Code;
        edtCata1->setText(c.Name);
        return true;
    }, this);
    frm->exec();
    delete frm;
}

void TTradeConditionsFra::PickDistrict() {
    auto* frm = TTreePickFrm::ForDistricts(DistCode, [this](const RDistrict& d) {
        DistCode = d.Code;
        edtDist1->setText(d.Name);
        return true;
    }, this);
    frm->exec();
    delete frm;
}

void TTradeConditionsFra::PickWare() {
    // The picker lives on the stack for its modal exec. A chosen item goes through SetWare.
    TWarePickerFrm picker(this);
    picker.OnPick = [this](const RWare& w) {
        SetWare(w.Id, w.Code, w.Name, w.PartNo);
        return true;
    };
    picker.exec();
}

void TTradeConditionsFra::WriteTo(TDocumentCondition& c) const {
    // The record is cleared first so that conditions from an earlier query do not carry over once
    // a control is emptied.
    c.Reset();
    if (dtpBegin1->Checked()) c.xBeginDateFld->SetValue(dtpBegin1->AsDate());
    if (dtpEnd1->Checked()) c.xEndDateFld->SetValue(dtpEnd1->AsDate());
    // Sales use the Client and Saleman field names, and purchases use Supplier and Buyman.
    SetIdAndName(c, m_sale ? "ClientId" : "SupplierId", m_sale ? "ClientName" : "SupplierName", lkpPartner1);
    SetIdAndName(c, m_sale ? "SalemanId" : "BuymanId", m_sale ? "SalemanName" : "BuymanName", lkpPerson1);
    SetIdAndName(c, "HouseId", "HouseName", lkpHouse1);
    SetIdAndName(c, "TypeId", "TypeName", lkpType1);
    SetText(c, "WareClassId", CataCode);
    if (WareId > 0) c.FieldByName(QStringLiteral("WareId"))->SetValue(WareId);
    // edtWareCode1 stands for all four report-only edits, which are always created together.
    if (edtWareCode1) {
        SetText(c, "WareCodeX", edtWareCode1->text());
        SetText(c, "WareLookIdX", edtLookId1->text());
        SetText(c, "WareNameX", edtWareName1->text());
        SetText(c, "xNote", edtNote1->text());
    }
    // DistCode is written only for sales. Without the district picker it stays empty after Reset,
    // so SetText skips it.
    if (m_sale) SetText(c, "DistCode", DistCode);
}
