/*
 * A non-modal window listing one salesman's sales that carry no commission yet, from a set that
 * Fill reopens. The keyword box quick-filters the grid as the user types, and the filter is
 * reapplied after each refill. Picking, by button, double-click or Enter, only passes the current
 * sale's Id to OnPick; opening a sale goes through OnOpenSale. Close and Escape hide the window
 * instead of destroying it, so the owner can show it again.
 */
#include "ui/trade/TSalemancutPickFrm.h"

#include "ui/grid/TqyDBGrid.h"
#include "ui/grid/TqyPopupMenu.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Qt::Window makes it a separate top-level window that is still owned by its parent.
TSalemancutPickFrm::TSalemancutPickFrm(QWidget* parent) : TaFrm(parent, Qt::Window) {
    setObjectName(QStringLiteral("SalemancutPickFrm"));
    setWindowTitle(QStringLiteral("选择"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("关键字"), this));
    edtKeyword1 = new QLineEdit(this);
    edtKeyword1->setObjectName(QStringLiteral("edtKeyword1"));
    top->addWidget(edtKeyword1, 1);
    btnPick1 = new QPushButton(QStringLiteral("选入"), this);
    btnPick1->setObjectName(QStringLiteral("btnPick1"));
    btnPick1->setAutoDefault(false);
    top->addWidget(btnPick1);
    btnClose1 = new QPushButton(QStringLiteral("关闭"), this);
    btnClose1->setObjectName(QStringLiteral("btnClose1"));
    btnClose1->setAutoDefault(false);
    top->addWidget(btnClose1);
    layout->addLayout(top);
    DBGrid1 = new TqyDBGrid(249, m_sales.DataSet(), this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(DBGrid1, 1);
    DBGrid1->PopupMenuQy->AddCaptionItem(
        QStringLiteral("调出单据"),
        [this] {
            if (!m_sales.IsEmpty() && OnOpenSale) OnOpenSale(m_sales.IdFld->AsInteger());
        },
        true);

    // The grid is filtered on every keystroke, using the trimmed text.
    connect(edtKeyword1, &QLineEdit::textChanged, this, [this](const QString& text) { DBGrid1->QuickFilter(text.trimmed()); });
    connect(btnPick1, &QPushButton::clicked, this, &TSalemancutPickFrm::Pick);
    connect(btnClose1, &QPushButton::clicked, this, [this] {
        hide();
        if (parentWidget()) parentWidget()->activateWindow();
    });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TSalemancutPickFrm::Pick);
    edtKeyword1->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    resize(760, 400);
}

void TSalemancutPickFrm::Fill(int salemanId) {
    TSaleCondition& c = m_sales.Condition();
    c.Reset();
    c.xSalemanIdFld->SetValue(salemanId);
    // Lists only the sales whose commission flag is false, for the given salesman.
    c.xSalemancutIfFld->SetValue(false);
    m_sales.Open();
    // Reapplies the typed filter after the set reopens, so a refill keeps it.
    DBGrid1->QuickFilter(edtKeyword1->text().trimmed());
}

void TSalemancutPickFrm::Pick() {
    // Does nothing on an empty list or when no receiver is set.
    if (m_sales.IsEmpty() || !OnPick) return;
    OnPick(m_sales.IdFld->AsInteger());
}

// Installed on both the keyword box and the grid, so Enter picks and Escape hides from either one;
// Down only moves from the box into the grid.
bool TSalemancutPickFrm::eventFilter(QObject* watched, QEvent* event) {
    // Enter picks; Down in the keyword box goes into the list; Escape goes back to the document.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            hide();
            if (parentWidget()) parentWidget()->activateWindow();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Pick();
            return true;
        }
        if (watched == edtKeyword1 && key == Qt::Key_Down) {
            DBGrid1->setFocus();
            return true;
        }
    }
    return TaFrm::eventFilter(watched, event);
}
