/*
 * Builds the settlement trail window for one document. The trail set lists the settlements that
 * touched the document, with footer sums of the amount and the discount. A separate gathering
 * query fills the figures above the grid. A row opens its own bill through the bill opener, by
 * that row's bill type and id, and the window deletes itself when closed.
 */
#include "ui/finance/TSettlementTrailFrm.h"

#include "ui/finance/FinanceWindowSide.h"
#include "ui/finance/TradeGatheringOf.h"
#include "ui/grid/GridWidths.h"
#include "ui/grid/TqyDBGrid.h"
#include "core/Format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

template <TSide S>
TSettlementTrailFrm<S>::TSettlementTrailFrm(QWidget* owner, int documentId, TShowBill showBill)
    : TaFrm(owner), m_showBill(std::move(showBill)) {
    const TFinanceWindowSide& side = WindowSideOf(S);
    setObjectName(QStringLiteral("SettlementTrailFrm"));
    setWindowTitle(side.TrailTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* figures = new QGridLayout;
    // Each figure takes two grid columns: the caption, right-aligned, in column*2 and the value in
    // column*2+1. The returned value label is filled after the query.
    auto figure = [&](const QString& caption, int row, int column) {
        figures->addWidget(new QLabel(caption, this), row, column * 2, Qt::AlignRight);
        auto* value = new QLabel(this);
        figures->addWidget(value, row, column * 2 + 1);
        return value;
    };
    // value() gives an empty caption when the side has fewer labels than this index.
    lblClient1 = figure(side.TrailLabels.value(0), 0, 0);
    lblCode1 = figure(side.TrailLabels.value(1), 0, 1);
    lblShould1 = figure(side.TrailLabels.value(2), 1, 0);
    lblSettled1 = figure(side.TrailLabels.value(3), 1, 1);
    lblOpen1 = figure(side.TrailLabels.value(4), 1, 2);
    lblDiscount1 = figure(QStringLiteral("本单折让:"), 2, 0);
    lblSpot1 = figure(QStringLiteral("本单现结:"), 2, 1);
    layout->addLayout(figures);

    DBGrid1 = new TqyDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(m_trail.DataSet());
    DBGrid1->Tag = side.TrailLayout;
    DBGrid1->LoadLayout(side.TrailLayout);
    NarrowDefaultColumns(DBGrid1);
    DBGrid1->SetFooterSum(m_trail.RecfundFld);
    DBGrid1->SetFooterSum(m_trail.DisfundFld);
    DBGrid1->SetFooterVisible(true);
    layout->addWidget(DBGrid1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* open = new QPushButton(QStringLiteral("查看单据"), this);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    buttons->addWidget(open);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    auto openRow = [this] {
        // Nothing happens on an empty trail or when no bill opener was given.
        if (m_trail.DataSet()->IsEmpty() || !m_showBill) return;
        m_showBill(m_trail.BillTypeFld->AsInteger(), this, m_trail.BillIdFld->AsInteger());
    };
    QObject::connect(open, &QPushButton::clicked, this, openRow);
    QObject::connect(DBGrid1, &QAbstractItemView::doubleClicked, this, openRow);
    QObject::connect(close, &QPushButton::clicked, this, &QDialog::reject);

    m_trail.Query(documentId);
    typename TTradeGatheringOf<S>::Set gathering;
    // Partner 0 with the document id limits the gathering to this one document.
    TTradeGatheringOf<S>::Limit(gathering, 0, documentId);
    gathering.Open();
    // If the document is not found, the figures stay empty.
    if (!gathering.DataSet()->IsEmpty()) {
        auto money = [](double v) { return FormatFloat(QStringLiteral("0.00"), v); };
        lblClient1->setText(gathering.DataSet()->FieldByName(TTradeGatheringOf<S>::Partner())->AsString());
        lblCode1->setText(gathering.CodeFld->AsString());
        const double spot = gathering.XianJieFundFld->AsFloat();
        lblShould1->setText(money(gathering.ShldFundFld->AsFloat()));
        // The settled figure adds the spot settlement to the settled fund: 800 settled and 200
        // spot show 1000.00.
        lblSettled1->setText(money(gathering.SettledFundFld->AsFloat() + spot));
        lblOpen1->setText(money(gathering.BalanceFundFld->AsFloat()));
        lblDiscount1->setText(money(gathering.DiscountFundFld->AsFloat()));
        lblSpot1->setText(money(spot));
    }
    resize(720, 380);
}

template <TSide S>
TSettlementTrailFrm<S>* TSettlementTrailFrm<S>::Open(QWidget* owner, int documentId, TShowBill showBill) {
    // The window is shown without blocking and returned; because it deletes itself on close, the
    // caller need not keep it.
    auto* frm = new TSettlementTrailFrm(owner, documentId, std::move(showBill));
    frm->show();
    return frm;
}

template class TSettlementTrailFrm<TSide::Receivable>;
template class TSettlementTrailFrm<TSide::Payable>;
