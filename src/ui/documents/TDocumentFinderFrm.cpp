/*
 * Dialog for finding documents, with condition fields above a button row and a grid over a list
 * data set. A derived window adds its fields through AddCondition and the New* factories, then
 * calls Start. Start binds the list, loads the grid layout, clears the conditions, applies
 * FirstConditions and runs the first query. Open passes the current row's Id to OnOpen and closes
 * the dialog when that returns true. Prior and Next move the list's current row and report its Id.
 */
#include "ui/documents/TDocumentFinderFrm.h"

#include "ui/base/TComboBox.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/base/TqyEdit.h"
#include "ui/base/WaitCursor.h"
#include "ui/grid/GridWidths.h"
#include "ui/grid/TqyDBGrid.h"
#include "core/TDataSet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDocumentFinderFrm::TDocumentFinderFrm(const QString& caption, QWidget* parent) : TaFrm(parent) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    pnlConditions1 = new QWidget(this);
    pnlConditions1->setObjectName(QStringLiteral("pnlConditions1"));
    m_conditions = new QGridLayout(pnlConditions1);
    m_conditions->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlConditions1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto button = [&](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // With autoDefault off, a focused button does not become the dialog's default, so Enter in
        // a condition field presses no button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnQuery1 = button(QStringLiteral("查询"), "btnQuery1");
    btnReset1 = button(QStringLiteral("重置"), "btnReset1");
    btnOpen1 = button(QStringLiteral("打开"), "btnOpen1");
    btnCancel1 = button(QStringLiteral("取消"), "btnCancel1");
    layout->addLayout(buttons);

    DBGrid1 = new TqyDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(DBGrid1, 1);

    connect(btnQuery1, &QPushButton::clicked, this, &TDocumentFinderFrm::Query);
    connect(btnReset1, &QPushButton::clicked, this, &TDocumentFinderFrm::Reset);
    connect(btnOpen1, &QPushButton::clicked, this, &TDocumentFinderFrm::Open);
    connect(btnCancel1, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TDocumentFinderFrm::Open);
    resize(900, 520);
}

TDocumentFinderFrm::~TDocumentFinderFrm() = default;

QLabel* TDocumentFinderFrm::AddCondition(const QString& caption, QWidget* field, int row, int pair) {
    auto* label = new QLabel(caption, pnlConditions1);
    // Each pair takes two grid columns, label then field: pair 0 uses columns 0 and 1, pair 1 uses
    // columns 2 and 3.
    m_conditions->addWidget(label, row, pair * 2, Qt::AlignRight | Qt::AlignVCenter);
    m_conditions->addWidget(field, row, pair * 2 + 1);
    return label;
}

TqyEdit* TDocumentFinderFrm::NewEdit(const char* name) {
    // The field is parented to the condition panel, which ClearConditions searches with
    // findChildren.
    auto* e = new TqyEdit(pnlConditions1);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

TComboBox* TDocumentFinderFrm::NewList(const char* name) {
    auto* c = new TComboBox(pnlConditions1);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

TqyDateTimePicker* TDocumentFinderFrm::NewDatePicker(const char* name) {
    auto* d = new TqyDateTimePicker(pnlConditions1);
    d->setObjectName(QString::fromLatin1(name));
    // The checkbox lets a date condition be switched off; ClearConditions unchecks it.
    d->SetShowCheckbox(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

void TDocumentFinderFrm::ClearConditions() {
    for (auto* p : pnlConditions1->findChildren<TqyDateTimePicker*>()) {
        // A picker is reset to today and unchecked, so it sets no condition until the user checks
        // it.
        p->SetAsDate(QDate::currentDate());
        p->SetChecked(false);
    }
    for (auto* e : pnlConditions1->findChildren<TqyEdit*>()) e->clear();
    // Index -1 leaves each list showing no choice.
    for (auto* c : pnlConditions1->findChildren<TComboBox*>()) c->setCurrentIndex(-1);
}

void TDocumentFinderFrm::Start(TDataSet* list, int layoutKey) {
    m_list = list;
    DBGrid1->SetDataSet(list);
    // Tag is set before the layout loads, so the grid carries its layout key.
    DBGrid1->Tag = layoutKey;
    DBGrid1->LoadLayout(layoutKey);
    NarrowDefaultColumns(DBGrid1);
    // Reset runs before FirstConditions, so the starting conditions are set on cleared fields and
    // the first query runs with them.
    Reset();
    FirstConditions();
    Query();
}

void TDocumentFinderFrm::Reset() { ClearConditions(); }

void TDocumentFinderFrm::Query() {
    // WaitCursor puts the cursor back even when RunQuery throws.
    WaitCursor wait;
    RunQuery();
}

void TDocumentFinderFrm::Open() {
    // Nothing happens without a list, with an empty list or without an OnOpen handler. The dialog
    // stays open when OnOpen returns false.
    if (!m_list || m_list->IsEmpty() || !OnOpen) return;
    if (OnOpen(CurrentId())) accept();
}

int TDocumentFinderFrm::CurrentId() const {
    // 0 means there is no row to open.
    if (!m_list || m_list->IsEmpty()) return 0;
    return m_list->FieldByName(QStringLiteral("Id"))->AsInteger();
}

bool TDocumentFinderFrm::Prior(int& id) {
    if (!m_list || m_list->IsEmpty()) return false;
    // True means the list has rows; id is then the Id of the record the list is on after the move.
    m_list->Prior();
    id = CurrentId();
    return true;
}

bool TDocumentFinderFrm::Next(int& id) {
    if (!m_list || m_list->IsEmpty()) return false;
    m_list->Next();
    id = CurrentId();
    return true;
}
