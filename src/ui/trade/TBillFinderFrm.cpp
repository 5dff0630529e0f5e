/*
 * Builds the condition panel shared by the purchase and sale finders on top of TDocumentFinderFrm.
 * Start fills the partner, type, warehouse and person lists for the kind, starts the base finder,
 * and hides the partner contact columns when no layout is stored. RunQuery gathers every control
 * into a TFinderConditions and passes it to the kind's OpenList. The kind can use
 * SetSharedConditions to write the fields both kinds share.
 */
#include "ui/trade/TBillFinderFrm.h"

#include "ui/base/TComboBox.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/base/TqyEdit.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/trade/TradeLookups.h"
#include "core/Errors.h"
#include "core/TGridLayout.h"
#include "core/Routines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

// A combo with no usable Id gives 0, because QVariant::toInt returns 0 for null or non-numeric
// values; RunQuery passes that 0 as the Id.
int SelectedId(const TComboBox* combo) { return combo->SelectedId().toInt(); }

} // namespace

TBillFinderFrm::TBillFinderFrm(const QString& caption, const QString& partnerLabel, const QString& personLabel,
                               QWidget* parent)
    : TDocumentFinderFrm(caption, parent) {
    // The partner with its "..." picker, as in the document window.
    lkpPartner1 = NewList("lkpPartner1");
    btnPartner1 = new QToolButton(pnlConditions1);
    btnPartner1->setObjectName(QStringLiteral("btnPartner1"));
    btnPartner1->setText(QStringLiteral("..."));
    btnPartner1->setFocusPolicy(Qt::NoFocus);
    auto* partner = new QWidget(pnlConditions1);
    auto* partnerRow = new QHBoxLayout(partner);
    partnerRow->setContentsMargins(0, 0, 0, 0);
    partnerRow->addWidget(lkpPartner1, 1);
    partnerRow->addWidget(btnPartner1);
    AddCondition(partnerLabel, partner, 0, 0);
    lkpHouse1 = NewList("lkpHouse1");
    AddCondition(QStringLiteral("仓库"), lkpHouse1, 0, 1);
    dtpBegin1 = NewDatePicker("dtpBegin1");
    AddCondition(QStringLiteral("时间段"), dtpBegin1, 0, 2);
    dtpEnd1 = NewDatePicker("dtpEnd1");
    AddCondition(QStringLiteral("至"), dtpEnd1, 0, 3);
    edtWareCode1 = NewEdit("edtWareCode1");
    AddCondition(QStringLiteral("货号"), edtWareCode1, 1, 0);
    edtLookId1 = NewEdit("edtLookId1");
    AddCondition(QStringLiteral("助查码"), edtLookId1, 1, 1);
    edtWareName1 = NewEdit("edtWareName1");
    AddCondition(QStringLiteral("品名"), edtWareName1, 1, 2);
    edtBillCode1 = NewEdit("edtBillCode1");
    AddCondition(QStringLiteral("单号"), edtBillCode1, 1, 3);
    lkpPerson1 = NewList("lkpPerson1");
    AddCondition(personLabel, lkpPerson1, 2, 0);
    lkpType1 = NewList("lkpType1");
    AddCondition(QStringLiteral("类型"), lkpType1, 2, 1);
    edtNote1 = NewEdit("edtNote1");
    AddCondition(QStringLiteral("备注"), edtNote1, 2, 2);
    // Pick may throw EAbort when a right is refused. It is caught here so the exception does not
    // leave the button's slot.
    connect(btnPartner1, &QToolButton::clicked, this, [this] {
        try {
            lkpPartner1->Pick();
        } catch (const EAbort&) {
            // a refused right has been shown
        }
    });
}

TBillFinderFrm::~TBillFinderFrm() = default;

void TBillFinderFrm::Start(TDataSet* list, int layoutKey, bool sale) {
    // The lists are filled for the chosen kind before the base finder is started.
    LoadTradeLookups(sale, lkpPartner1, lkpType1, lkpHouse1, lkpPerson1);
    TDocumentFinderFrm::Start(list, layoutKey);
    // Without a stored layout the partner's contact columns give way to the amounts.
    if (LoadGridLayout(layoutKey).isEmpty())
        for (const char* name : {"ClientLinkman", "ClientAddr", "ClientTel", "ClientTaxId"})
            if (const int p = DBGrid1->ColumnOf(QString::fromLatin1(name)); p >= 0) DBGrid1->SetColumnVisible(p, false);
}

// Only the begin date is set, to the first day of the month; the end date is left as it is.
void TBillFinderFrm::FirstConditions() { dtpBegin1->SetAsDate(FirstDayOfMonth().date()); }

// The texts are trimmed, so an edit holding only spaces counts as empty. Partner and person are
// collected here but SetSharedConditions writes neither, so each kind's OpenList must set them
// itself.
void TBillFinderFrm::RunQuery() {
    TFinderConditions c;
    c.BeginDate = dtpBegin1->AsDate();
    c.EndDate = dtpEnd1->AsDate();
    c.TypeId = SelectedId(lkpType1);
    c.PartnerId = SelectedId(lkpPartner1);
    c.HouseId = SelectedId(lkpHouse1);
    c.PersonId = SelectedId(lkpPerson1);
    c.BillCode = edtBillCode1->text().trimmed();
    c.WareCode = edtWareCode1->text().trimmed();
    c.WareLookId = edtLookId1->text().trimmed();
    c.WareName = edtWareName1->text().trimmed();
    c.Note = edtNote1->text().trimmed();
    OpenList(c);
}
