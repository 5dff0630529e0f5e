/*
 * Shows the price history of one goods item in a grid, optionally narrowed to one partner.
 * ShowWare, called directly or from the goods "..." picker, sets m_wareId. The check box switches
 * partner mode, which swaps the grid's layout key. Every change ends in Query, which hands the
 * item, partner and mode to the kind's OpenList, or empties the list when no item is set. The kind
 * binds its dataset with SetList, and Setup gives the starting item and partner.
 */
#include "ui/trade/TBillPriceFrm.h"

#include "ui/base/ControlColours.h"
#include "ui/base/TComboBox.h"
#include "ui/masterdata/TPickerFrm.h"
#include "ui/grid/GridWidths.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/base/TqyEdit.h"
#include "core/TDisplaySettings.h"
#include "data/TMasterLists.h"
#include "data/TWareSet.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TBillPriceFrm::TBillPriceFrm(const QString& caption, const QString& checkCaption, int keyWithPartner,
                             int keyWithoutPartner, bool sale, QWidget* parent)
    : TaFrm(parent), m_keyWith(keyWithPartner), m_keyWithout(keyWithoutPartner) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* goods = new QGridLayout;
    // The helper adds a right-aligned label at (row, column) and the edit at column + 1. All goods
    // fields are read-only and are filled only by ShowWare.
    auto edit = [&](const QString& label, int row, int column, bool readOnly) {
        goods->addWidget(new QLabel(label, this), row, column, Qt::AlignRight | Qt::AlignVCenter);
        auto* e = new TqyEdit(this);
        e->setReadOnly(readOnly);
        goods->addWidget(e, row, column + 1);
        return e;
    };
    edtWareCode1 = edit(QStringLiteral("货号"), 0, 0, true);
    btnWare1 = new QToolButton(this);
    btnWare1->setText(QStringLiteral("..."));
    goods->addWidget(btnWare1, 0, 2);
    edtWareName1 = edit(DisplaySettings.NameCaption, 0, 3, true);
    edtPartNo1 = edit(DisplaySettings.SpecCaption, 1, 0, true);
    edtBrand1 = edit(DisplaySettings.BrandCaption, 1, 3, true);
    edtPackage1 = edit(DisplaySettings.PackageCaption, 2, 0, true);
    chkPartner1 = new QCheckBox(checkCaption, this);
    goods->addWidget(chkPartner1, 2, 3, Qt::AlignRight | Qt::AlignVCenter);
    lkpPartner1 = new TComboBox(this);
    goods->addWidget(lkpPartner1, 2, 4);
    btnPartner1 = new QToolButton(this);
    btnPartner1->setText(QStringLiteral("..."));
    goods->addWidget(btnPartner1, 2, 5);
    layout->addLayout(goods);
    DBGrid1 = new TqyDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(DBGrid1, 1);
    btnClose1 = new QPushButton(QStringLiteral("关闭"), this);
    layout->addWidget(btnClose1, 0, Qt::AlignRight);
    connect(btnClose1, &QPushButton::clicked, this, &QDialog::accept);

    if (sale) lkpPartner1->LoadClients();
    else lkpPartner1->LoadSuppliers();
    connect(chkPartner1, &QCheckBox::toggled, this, [this] { PartnerChecked(); });
    // Choosing a partner from the drop-down queries again at once.
    connect(lkpPartner1, &QComboBox::activated, this, &TBillPriceFrm::Query);
    connect(btnWare1, &QToolButton::clicked, this, [this] {
        RWare picked;
        // The picker starts on the current item only when one is shown (m_wareId > 0). ShowWare
        // runs only if the picker reports a choice.
        if (PickFromList<TWareList>(219, m_wareId > 0 ? std::optional<int>(m_wareId) : std::nullopt,
                                    [&](const RWare& w) { picked = w; }))
            ShowWare(picked);
    });
    connect(btnPartner1, &QToolButton::clicked, this, [this] {
        // The list is queried only when Pick reports a chosen partner.
        if (lkpPartner1->Pick()) Query();
    });
    resize(820, 460);
}

TBillPriceFrm::~TBillPriceFrm() = default;

void TBillPriceFrm::SetList(TDataSet* list) {
    DBGrid1->SetDataSet(list);
    NarrowDefaultColumns(DBGrid1, 90, 64);
}

void TBillPriceFrm::Setup(int wareId, int partnerId) {
    TWareSet wares;
    // An unknown wareId leaves the fields and m_wareId as they were; at first m_wareId is 0, so
    // Query then shows an empty list.
    if (wares.OpenById(wareId)) ShowWare(wares.AsData());
    lkpPartner1->SelectById(partnerId);
    // The blocker keeps the toggled slot from firing on setChecked, so PartnerChecked, and with it
    // the query, runs once below instead of twice.
    const QSignalBlocker block(chkPartner1);
    // The box is ticked only when SelectById left the combo with a current entry, so an unknown or
    // zero partner starts with the box cleared.
    chkPartner1->setChecked(lkpPartner1->currentIndex() >= 0);
    PartnerChecked();
}

void TBillPriceFrm::ShowWare(const RWare& ware) {
    m_wareId = ware.Id;
    edtWareCode1->setText(ware.Code);
    edtWareName1->setText(ware.Name);
    edtPartNo1->setText(ware.PartNo);
    edtBrand1->setText(ware.Brand);
    edtPackage1->setText(ware.Package);
    Query();
}

void TBillPriceFrm::PartnerChecked() {
    const bool on = chkPartner1->isChecked();
    lkpPartner1->setEnabled(on);
    btnPartner1->setEnabled(on);
    // A disabled partner list takes the window colour so it does not look editable.
    SetBaseColour(lkpPartner1, on ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
    // Each mode has its own layout key, so the partner and no-partner columns are stored
    // separately. The default widths are narrowed again after the swap.
    DBGrid1->SetLayoutId(on ? m_keyWith : m_keyWithout);
    NarrowDefaultColumns(DBGrid1, 90, 64);
    Query();
}

void TBillPriceFrm::Query() {
    // Without a goods item there is no price history: an empty list, not everyone's latest.
    if (m_wareId <= 0) {
        if (TDataSet* list = DBGrid1->DataSet(); list && list->Active()) list->EmptyDataSet();
        return;
    }
    // The partner Id is read even when the box is cleared; withPartner decides whether OpenList
    // uses it.
    const int partner = lkpPartner1->SelectedId().toInt();
    OpenList(m_wareId, partner, chkPartner1->isChecked());
}
