/*
 * Builds the finder dialog of purchase or sale documents and drives its list. The constructor lays
 * out the condition controls, the buttons and the grid. The kind's constructor then calls Start,
 * which binds the list, fills the lookups and runs a first query. Query gathers the controls into
 * TFinderConditions and hands them to the kind's OpenList. Open, Prior and Next read the current
 * row's Id through CurrentListId and give it to OnOpen or back to the bill window. The list
 * pointer is shared by all three and stays null until Start.
 */
#include "TBillFinderFrm.h"

#include "TComboBox.h"
#include "TradeLookups.h"
#include "TqyDBGrid.h"
#include "TqyDateTimePicker.h"
#include "TqyEdit.h"
#include "core/Errors.h"
#include "core/TGridLayout.h"
#include "core/Routines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// toInt turns a null id into 0, so a combo with nothing selected passes 0 as its condition.
int SelectedId(const TComboBox* combo) { return combo->SelectedId().toInt(); }

} // namespace

TBillFinderFrm::TBillFinderFrm(const QString& caption, const QString& partnerLabel, const QString& personLabel,
                               QWidget* parent)
    : TaFrm(parent) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* conditions = new QGridLayout;
    auto label = [&](const QString& text, int row, int column) {
        conditions->addWidget(new QLabel(text, this), row, column, Qt::AlignRight | Qt::AlignVCenter);
    };
    auto edit = [&](const char* name, int row, int column) {
        auto* e = new TqyEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        conditions->addWidget(e, row, column);
        return e;
    };
    auto combo = [&](const char* name, int row, int column) {
        auto* c = new TComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        conditions->addWidget(c, row, column);
        return c;
    };
    label(partnerLabel, 0, 0);
    lkpPartner1 = combo("lkpPartner1", 0, 1);
    label(QStringLiteral("仓库"), 0, 2);
    lkpHouse1 = combo("lkpHouse1", 0, 3);
    label(QStringLiteral("时间段"), 0, 4);
    dtpBegin1 = new TqyDateTimePicker(this);
    dtpBegin1->setObjectName(QStringLiteral("dtpBegin1"));
    // The checkbox lets each bound of the period be switched off. Reset clears both boxes.
    dtpBegin1->SetShowCheckbox(true);
    dtpBegin1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    conditions->addWidget(dtpBegin1, 0, 5);
    label(QStringLiteral("至"), 0, 6);
    dtpEnd1 = new TqyDateTimePicker(this);
    dtpEnd1->setObjectName(QStringLiteral("dtpEnd1"));
    dtpEnd1->SetShowCheckbox(true);
    dtpEnd1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    conditions->addWidget(dtpEnd1, 0, 7);
    label(QStringLiteral("货号"), 1, 0);
    edtWareCode1 = edit("edtWareCode1", 1, 1);
    label(QStringLiteral("助查码"), 1, 2);
    edtLookId1 = edit("edtLookId1", 1, 3);
    label(QStringLiteral("品名"), 1, 4);
    edtWareName1 = edit("edtWareName1", 1, 5);
    label(QStringLiteral("单号"), 1, 6);
    edtBillCode1 = edit("edtBillCode1", 1, 7);
    label(personLabel, 2, 0);
    lkpPerson1 = combo("lkpPerson1", 2, 1);
    label(QStringLiteral("类型"), 2, 2);
    lkpType1 = combo("lkpType1", 2, 3);
    label(QStringLiteral("备注"), 2, 4);
    edtNote1 = edit("edtNote1", 2, 5);
    layout->addLayout(conditions);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto button = [&](const QString& text) {
        auto* b = new QPushButton(text, this);
        // autoDefault is off, so pressing Enter in a condition field does not press one of these
        // buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnQuery1 = button(QStringLiteral("查询"));
    btnReset1 = button(QStringLiteral("重置"));
    btnOpen1 = button(QStringLiteral("打开"));
    btnCancel1 = button(QStringLiteral("取消"));
    layout->addLayout(buttons);

    DBGrid1 = new TqyDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(DBGrid1, 1);

    connect(btnQuery1, &QPushButton::clicked, this, &TBillFinderFrm::Query);
    connect(btnReset1, &QPushButton::clicked, this, &TBillFinderFrm::Reset);
    connect(btnOpen1, &QPushButton::clicked, this, &TBillFinderFrm::Open);
    // 取消 rejects the dialog, and a double-click on a row opens it just like 打开.
    connect(btnCancel1, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TBillFinderFrm::Open);
    resize(900, 520);
}

TBillFinderFrm::~TBillFinderFrm() = default;

// Start keeps a fixed order. The lookups are filled before Reset clears their selections. Reset
// sets both dates to today before the begin date moves to the first day of the month, and only
// then does the first Query run with that date.
void TBillFinderFrm::Start(TDataSet* list, int layoutKey, bool sale) {
    m_list = list;
    LoadTradeLookups(sale, lkpPartner1, lkpType1, lkpHouse1, lkpPerson1);
    DBGrid1->SetDataSet(list);
    DBGrid1->Tag = layoutKey;
    // LoadLayout applies any stored widths. Only when nothing is stored does the loop below cap
    // each column at 100 pixels: a 250-pixel column becomes 100 and a 60-pixel one keeps 60.
    DBGrid1->LoadLayout(layoutKey);
    // List columns are declared wide; without a stored layout they start at a readable width.
    if (LoadGridLayout(layoutKey).isEmpty())
        for (int p = 0; p < DBGrid1->ColumnCount(); ++p) DBGrid1->SetColumnWidth(p, std::min(DBGrid1->ColumnWidth(p), 100));
    Reset();
    dtpBegin1->SetAsDate(FirstDayOfMonth().date());
    Query();
}

// Dates return to today with their checkboxes cleared, edits are emptied and the combos lose their
// selection (index -1). The list is not queried again.
void TBillFinderFrm::Reset() {
    for (TqyDateTimePicker* p : {dtpBegin1, dtpEnd1}) {
        p->SetAsDate(QDate::currentDate());
        p->SetChecked(false);
    }
    for (TqyEdit* e : {edtWareCode1, edtLookId1, edtWareName1, edtBillCode1, edtNote1}) e->clear();
    for (TComboBox* c : {lkpPartner1, lkpHouse1, lkpPerson1, lkpType1}) c->setCurrentIndex(-1);
}

// Text conditions are trimmed, so a field holding only spaces counts as empty.
void TBillFinderFrm::Query() {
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

void TBillFinderFrm::Open() {
    // Nothing happens without a bound list, on an empty list, or with no OnOpen handler. The
    // finder stays open when OnOpen returns false.
    if (!m_list || m_list->IsEmpty() || !OnOpen) return;
    if (OnOpen(CurrentListId())) accept();
}

// Only an unbound or empty list returns false. At the first row the call still returns true, and
// the caller gets the same Id again.
bool TBillFinderFrm::Prior(int& id) {
    if (!m_list || m_list->IsEmpty()) return false;
    m_list->Prior();
    id = CurrentListId();
    return true;
}

// Same rule at the last row: true with the current Id repeated.
bool TBillFinderFrm::Next(int& id) {
    if (!m_list || m_list->IsEmpty()) return false;
    m_list->Next();
    id = CurrentListId();
    return true;
}
