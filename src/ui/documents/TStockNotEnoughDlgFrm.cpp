/*
 * Shows, as a modal dialog, the rows of a stock check set that the label reports would produce
 * negative stock. Install hands Execute to SetNegativeStockView, so the stock check opens this
 * dialog with its rows; the view's boolean argument is ignored. The grid binds the rows' data set,
 * and its popup menu gains a print item that reports the same set; "功能" opens that menu below the
 * button.
 */
#include "ui/documents/TStockNotEnoughDlgFrm.h"

#include "ui/reports/TReporterFrm.h"
#include "ui/grid/GridWidths.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/grid/TqyPopupMenu.h"
#include "documents/DocumentStockCheck.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TStockNotEnoughDlgFrm::TStockNotEnoughDlgFrm(TStockCheckSet& rows, QWidget* parent)
    : TaFrm(parent), m_rows(rows) {
    setObjectName(QStringLiteral("StockNotEnoughDlgFrm"));
    setWindowTitle(QStringLiteral("提示"));
    m_dialogKeys = true;
    auto* layout = new QVBoxLayout(this);
    lblText1 = new QLabel(QStringLiteral("操作将产生以下负库存："), this);
    layout->addWidget(lblText1);
    auto* holder = new QWidget(this);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new TqyDBGrid(259, rows.DataSet(), holder);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    NarrowDefaultColumns(DBGrid1, 90, 64);
    layout->addWidget(holder, 1);
    DBGrid1->PopupMenuQy->AddSeparator(0);
    DBGrid1->PopupMenuQy->AddCaptionItem(
        QStringLiteral("打印"), [this] { TReporterFrm::Execute(QList<TDataSet*>{m_rows.DataSet()}, 54); }, true);

    auto* buttons = new QHBoxLayout;
    btnFunction1 = new QPushButton(QStringLiteral("功能 ▼"), this);
    // Not an auto-default button, so Enter reaches OK, the dialog's default.
    btnFunction1->setAutoDefault(false);
    buttons->addWidget(btnFunction1);
    buttons->addStretch(1);
    btnOK1 = new QPushButton(QStringLiteral("确定"), this);
    btnOK1->setDefault(true);
    btnHelp1 = new QPushButton(QStringLiteral("帮助"), this);
    btnHelp1->setAutoDefault(false);
    buttons->addWidget(btnOK1);
    buttons->addWidget(btnHelp1);
    layout->addLayout(buttons);
    connect(btnOK1, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnHelp1, &QPushButton::clicked, this, [this] { ShowHelp(); });
    connect(btnFunction1, &QPushButton::clicked, this, [this] { DBGrid1->PopupButtonClick(btnFunction1); });
    // Wide enough for the goods columns and the stock figure at their default widths.
    resize(880, 300);
}

// The dialog is centred on its parent window when first shown.
void TStockNotEnoughDlgFrm::PlaceOnFirstShow() { CentreOn(parentWidget()); }

void TStockNotEnoughDlgFrm::Execute(TStockCheckSet& rows) {
    // Built on the stack over the active window; exec blocks until OK or close, and the dialog is
    // destroyed on return.
    TStockNotEnoughDlgFrm dlg(rows, QApplication::activeWindow());
    dlg.exec();
}

void TStockNotEnoughDlgFrm::Install() {
    // The second argument of the view is not used; every call shows the dialog.
    SetNegativeStockView([](TStockCheckSet& rows, bool) { Execute(rows); });
}
