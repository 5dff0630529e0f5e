/*
 * Builds the header shared by the receipt, payment, other receivable and other payable windows,
 * plus helpers other finance windows reuse. The constructor lays out date, partner with its "..."
 * picker, the two-way direction, currency and rate, handler and note. It defers filling the lists
 * to Showing and ties the currency list to the rate edit. HideLineGrid, FollowBizhongRate and
 * RateOf are free functions, and the cash windows, which derive from TCashDocFrm instead, call
 * them too.
 */
#include "ui/finance/TFinanceDocFrm.h"

#include "ui/grid/TqyBillGrid.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

TFinanceDocFrm::TFinanceDocFrm(const TDocumentWindowInfo& info, TQyClientDataSet* lines, TSide side,
                               const QStringList& signs, QWidget* parent)
    : TDocumentFrm(info, lines, parent), m_side(side) {
    dtpDate1 = new TqyDateTimePicker(pnlHeader1);
    dtpDate1->setObjectName(QStringLiteral("dtpDate1"));
    dtpDate1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    AddHeaderField(QStringLiteral("日期"), dtpDate1, 0, 0);

    lkpClient1 = new TComboBox(pnlHeader1);
    lkpClient1->setObjectName(QStringLiteral("lkpClient1"));
    btnClient1 = new QToolButton(pnlHeader1);
    btnClient1->setText(QStringLiteral("..."));
    btnClient1->setFocusPolicy(Qt::NoFocus);
    m_clientRow = new QHBoxLayout;
    m_clientRow->addWidget(lkpClient1, 1);
    m_clientRow->addWidget(btnClient1);
    // The caption comes from the side's PartnerLabel; the returned label is kept so MarkMissing
    // can colour it.
    lblClient1 = AddHeaderField(WindowSide().PartnerLabel, m_clientRow, lkpClient1, 0, 1);

    rbSign1 = new QRadioButton(signs.value(0), pnlHeader1);
    rbSign1->setObjectName(QStringLiteral("rbSign1"));
    rbSign2 = new QRadioButton(signs.value(1), pnlHeader1);
    rbSign2->setObjectName(QStringLiteral("rbSign2"));
    auto* group = new QButtonGroup(this);
    group->addButton(rbSign1);
    group->addButton(rbSign2);
    auto* signRow = new QHBoxLayout;
    signRow->addWidget(rbSign1);
    signRow->addWidget(rbSign2);
    signRow->addStretch(1);
    AddHeaderField(QStringLiteral("方向"), signRow, rbSign1, 0, 2);
    // The two buttons are exclusive in one group, so checking rbSign2 also toggles rbSign1 off.
    // Watching rbSign1 alone therefore reports either change to ControlChanged.
    connect(rbSign1, &QRadioButton::toggled, this, [this] { ControlChanged(); });

    lkpBizhong1 = new TComboBox(pnlHeader1);
    lkpBizhong1->setObjectName(QStringLiteral("lkpBizhong1"));
    AddHeaderField(QStringLiteral("币种"), lkpBizhong1, 1, 0);
    edtBizhongRate1 = new TqyEdit(pnlHeader1);
    edtBizhongRate1->setObjectName(QStringLiteral("edtBizhongRate1"));
    edtBizhongRate1->SetEditType(TqyEdit::etNumber);
    AddHeaderField(QStringLiteral("汇率"), edtBizhongRate1, 1, 1);
    lkpHandman1 = new TComboBox(pnlHeader1);
    lkpHandman1->setObjectName(QStringLiteral("lkpHandman1"));
    lblHandman1 = AddHeaderField(QStringLiteral("经手人"), lkpHandman1, 1, 2);
    edtNote1 = new TqyEdit(pnlHeader1);
    edtNote1->setObjectName(QStringLiteral("edtNote1"));
    AddHeaderField(QStringLiteral("备注"), edtNote1, 3, 0);

    Showing([this] {
        // Receivable windows list customers, the others suppliers; all three lists are loaded when
        // the window is shown.
        if (m_side == TSide::Receivable)
            lkpClient1->LoadClients();
        else
            lkpClient1->LoadSuppliers();
        lkpBizhong1->LoadBizhongs();
        lkpHandman1->LoadEmployees();
    });
    FollowBizhongRate(lkpBizhong1, edtBizhongRate1);
    connect(btnClient1, &QToolButton::clicked, this, [this] {
        RunAction([this] {
            // The picker opens only while the document is neither closed nor approved.
            if (State() != Closed && State() != Approved) lkpClient1->Pick();
        });
    });
}

TqyEdit* TFinanceDocFrm::AddBottomNumber(const QString& caption, const char* name) {
    BottomLayout()->addWidget(new QLabel(caption, pnlBottom1));
    auto* e = new TqyEdit(pnlBottom1);
    e->setObjectName(QString::fromLatin1(name));
    e->SetEditType(TqyEdit::etNumber);
    BottomLayout()->addWidget(e);
    AddField(e);
    return e;
}

double TFinanceDocFrm::Rate() const { return RateOf(edtBizhongRate1); }

void TFinanceDocFrm::MarkMissing(const QList<std::pair<QLabel*, TComboBox*>>& extra) {
    QList<std::pair<QLabel*, TComboBox*>> required{{lblClient1, lkpClient1}};
    required << extra;
    required.append({lblHandman1, lkpHandman1});
    MarkMissingLists(required);
}

void HideLineGrid(TDocumentFrm& frm) {
    frm.DBGrid1->parentWidget()->hide();
    // Both the actions and any tool buttons bound to them are hidden, so no button for adding or
    // deleting lines remains; the settings button also loses its menu.
    for (QAction* a : {frm.DetailsAddAction1, frm.DetailsDeleteAction1}) {
        a->setVisible(false);
        for (auto* b : frm.findChildren<QToolButton*>())
            if (b->defaultAction() == a) b->hide();
    }
    frm.btnSetting1->setMenu(nullptr);
}

void FollowBizhongRate(TComboBox* bizhong, TqyEdit* rate) {
    // activated fires only when the user chooses an entry. Selecting a currency in code while
    // showing a saved record therefore keeps the record's own rate.
    QObject::connect(bizhong, &QComboBox::activated, rate, [bizhong, rate] {
        if (bizhong->currentIndex() >= 0) rate->SetAsDouble(bizhong->SelectedRecord<RBizhong>().Rate);
    });
}

double RateOf(const TqyEdit* rate) {
    const QString text = rate->text().trimmed();
    return text.isEmpty() ? 1 : QString(text).remove(QLatin1Char(',')).toDouble();
}
