/*
 * Lets the user choose which grid columns are shown: the constructor fills one list row per grid
 * position with the caption and a mark, a click toggles that row's mark, and accept writes each
 * row's mark back as the visibility of the column at the same position.
 */
#include "ui/grid/TxVisibleFrm.h"

#include "ui/grid/TqyDBGrid.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Toggle and Marked only test whether the second list column is empty, so the mark's own text
// never matters beyond being non-empty.
const QString Mark = QStringLiteral("√");
}

TxVisibleFrm::TxVisibleFrm(TqyDBGrid* grid, QWidget* parent) : TADlgFrm(parent ? parent : grid), m_grid(grid) {
    setObjectName(QStringLiteral("xVisibleFrm"));
    setWindowTitle(QStringLiteral("列选择"));
    OKBtn()->setText(QStringLiteral("确定(&Y)"));
    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setHeaderLabels({QStringLiteral("列"), QStringLiteral("显示")});
    m_list->setRootIsDecorated(false);
    m_list->setColumnWidth(0, 180);
    m_list->setMinimumSize(260, 300);
    for (int p = 0; p < grid->ColumnCount(); ++p)
        new QTreeWidgetItem(m_list, {grid->ColumnCaption(p), grid->ColumnVisible(p) ? Mark : QString()});
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { Toggle(m_list->indexOfTopLevelItem(item)); });
}

void TxVisibleFrm::Toggle(int row) {
    if (QTreeWidgetItem* item = m_list->topLevelItem(row)) item->setText(1, item->text(1).isEmpty() ? Mark : QString());
}

bool TxVisibleFrm::Marked(int row) const {
    const QTreeWidgetItem* item = m_list->topLevelItem(row);
    return item && !item->text(1).isEmpty();
}

// The list row index is used directly as the grid position; the loop stops at the shorter of the
// two counts so no position past the grid's last column is set.
void TxVisibleFrm::accept() {
    // Rows were filled in column order and cannot be reordered here.
    for (int row = 0; row < m_list->topLevelItemCount() && row < m_grid->ColumnCount(); ++row)
        m_grid->SetColumnVisible(row, Marked(row));
    TADlgFrm::accept();
}
