/*
 * Implements the picking dialog. Reload queries the partner's documents, Search narrows them to
 * those with a balance and the keyword, and PickCurrent turns the current row into a settlement
 * line for OnPick. Keys in both the grid and the keyword box pass through the event filter: Enter
 * picks, Escape returns to the document, and the arrow keys in the keyword box move through the
 * list. The dialog only calls its callbacks; the window that set them decides what happens to a
 * line.
 */
#include "ui/finance/TSettlementPickFrm.h"

#include "ui/base/TqyEdit.h"
#include "ui/finance/FinanceWindowSide.h"
#include "ui/grid/GridWidths.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/grid/TqyPopupMenu.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

template <TSide S> TSettlementPickFrm<S>::TSettlementPickFrm(QWidget* parent) : TaFrm(parent) {
    setObjectName(QStringLiteral("SettlementPickFrm"));
    setWindowTitle(QStringLiteral("选择"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("关键字"), this));
    edtKeyword1 = new TqyEdit(this);
    edtKeyword1->setObjectName(QStringLiteral("edtKeyword1"));
    top->addWidget(edtKeyword1, 1);
    btnPick1 = new QPushButton(QStringLiteral("选入"), this);
    btnPick1->setObjectName(QStringLiteral("btnPick1"));
    // Not auto-default, so Enter never presses it as a default button; the event filter handles
    // Enter instead.
    btnPick1->setAutoDefault(false);
    top->addWidget(btnPick1);
    layout->addLayout(top);
    DBGrid1 = new TqyDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(m_set.DataSet());
    DBGrid1->Tag = WindowSideOf(S).PickLayout;
    DBGrid1->LoadLayout(DBGrid1->Tag);
    NarrowDefaultColumns(DBGrid1);
    layout->addWidget(DBGrid1, 1);
    TqyPopupMenu* menu = DBGrid1->PopupMenuQy;
    menu->AddSeparator();
    // The receivable side uses its own menu text for this action, and the payable side uses
    // "调出单据".
    auto* open = new QAction(S == TSide::Receivable ? WindowSideOf(S).OpenDocument : QStringLiteral("调出单据"), this);
    auto* trail = new QAction(WindowSideOf(S).TrailMenu, this);
    menu->AddActionItem(open);
    menu->AddActionItem(trail);
    // Gives the current row's document id, or 0 for an empty list; both menu actions act only on
    // an id above 0 when their callback is set.
    auto current = [this] { return m_set.DataSet()->IsEmpty() ? 0 : m_set.IdFld->AsInteger(); };
    QObject::connect(open, &QAction::triggered, this, [this, current] {
        if (current() > 0 && OnOpenDocument) OnOpenDocument(current());
    });
    QObject::connect(trail, &QAction::triggered, this, [this, current] {
        if (current() > 0 && OnTrail) OnTrail(current());
    });
    QObject::connect(btnPick1, &QPushButton::clicked, this, [this] { PickCurrent(); });
    QObject::connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { PickCurrent(); });
    QObject::connect(edtKeyword1, &QLineEdit::textChanged, this, [this](const QString& text) { Search(text); });
    DBGrid1->installEventFilter(this);
    edtKeyword1->installEventFilter(this);
    resize(760, 400);
}

template <TSide S> void TSettlementPickFrm<S>::PlaceOnFirstShow() {
    // At the bottom of the screen, clear of its edge, right of the owner's left edge.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // With an owner, the dialog sits 150 pixels right of the owner window's left edge; its bottom
    // sits 30 pixels above the available bottom of the screen.
    const int left = parentWidget() ? parentWidget()->window()->geometry().left() + 150 : screen.left() + 150;
    move(left, screen.bottom() - 30 - height());
}

template <TSide S> void TSettlementPickFrm<S>::Reload(int partnerId, int exceptId) {
    // Limits the list to the partner, with 0 as the document argument; the trail window passes a
    // document id and partner 0 instead.
    TTradeGatheringOf<S>::Limit(m_set, partnerId, 0);
    // Set before Open, so the query does not count this settlement's lines as settled.
    m_set.ExceptSettlement = exceptId;
    m_set.Open();
    edtKeyword1->clear();
    // Search with an empty text sets the balance filter, which Reload needs because the keyword
    // box was just cleared.
    Search({});
    m_set.DataSet()->First();
}

template <TSide S> void TSettlementPickFrm<S>::Search(const QString& text) {
    // The keyword narrows the documents with a balance; it never brings back a settled one.
    m_set.OnlyUnsettled(true);
    const QString keyword = TqyDBGrid::QuickFilterText(*m_set.DataSet(), text);
    if (!keyword.isEmpty())
        m_set.DataSet()->SetFilter(QStringLiteral("(%1) and (%2)").arg(m_set.DataSet()->Filter(), keyword));
}

template <TSide S> RSettlementdl TSettlementPickFrm<S>::CurrentLine() const {
    TDataSet* ds = m_set.DataSet();
    RSettlementdl line;
    // An empty list gives a default-constructed line.
    if (ds->IsEmpty()) return line;
    auto text = [ds](const QString& name) { return ds->FieldByName(name)->AsString(); };
    line.DocumentId = m_set.IdFld->AsInteger();
    line.DocumentCode = m_set.CodeFld->AsString();
    line.DocumentDate = m_set.BizDateFld->AsDateTime();
    line.DocumentType = text(QStringLiteral("TypeName"));
    line.Person = text(TTradeGatheringOf<S>::Person());
    line.BizhongName = text(QStringLiteral("BizhongName"));
    line.ShldFund = m_set.ShldFundFld->AsFloat();
    line.RecpFund = m_set.XianJieFundFld->AsFloat();
    // The whole open balance becomes the amount settled, with no discount; the user can lower it
    // in the window's settled column.
    line.dlSettledFund = m_set.BalanceFundFld->AsFloat();
    line.dlDisFund = 0;
    return line;
}

template <TSide S> void TSettlementPickFrm<S>::PickCurrent() {
    if (m_set.DataSet()->IsEmpty() || !OnPick) return;
    // The dialog hides only when the window accepted the line; a refused line keeps it open for
    // another pick.
    if (OnPick(CurrentLine())) hide();
}

template <TSide S> bool TSettlementPickFrm<S>::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PickCurrent();
            // Returning true stops the key from reaching the grid or the box.
            return true;
        }
        // Escape goes back to the document without picking.
        if (key == Qt::Key_Escape) {
            hide();
            if (parentWidget()) parentWidget()->activateWindow();
            return true;
        }
        // Up and down in the keyword box move through the list.
        if (watched == edtKeyword1 && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            if (key == Qt::Key_Down) m_set.DataSet()->Next();
            else m_set.DataSet()->Prior();
            return true;
        }
    }
    return TaFrm::eventFilter(watched, event);
}

template class TSettlementPickFrm<TSide::Receivable>;
template class TSettlementPickFrm<TSide::Payable>;
