/*
 * Shows a colour-by-size grid for one goods item and reads the typed quantities back. The
 * constructor copies the grid and fills a table with one row per colour. In count mode each size
 * takes two columns, a read-only book column followed by the editable count column; QtyColumn maps
 * a size index to its entry column. Result reads the same entry cells into a copy of the grid.
 */
#include "ui/stock/TColorSizeFrm.h"

#include "core/Format.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TColorSizeFrm::TColorSizeFrm(const QString& wareText, const TColorSizeGrid& grid, bool withBook, QWidget* parent)
    : TaFrm(parent), m_grid(grid), m_withBook(withBook) {
    setObjectName(QStringLiteral("ColorSizeFrm"));
    setWindowTitle(QStringLiteral("颜色尺码"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(wareText, this));

    const QList<TSizeName>& sizes = grid.Sizes();
    // With 3 sizes the table has 6 columns for a count and 3 for a transfer.
    Table1 = new QTableWidget(grid.Colors().size(), sizes.size() * (withBook ? 2 : 1), this);
    Table1->setObjectName(QStringLiteral("Table1"));
    Table1->setVerticalHeaderLabels(grid.Colors());
    QStringList titles;
    for (const TSizeName& s : sizes) {
        if (withBook) titles << QStringLiteral("%1 账面").arg(s.Name) << QStringLiteral("%1 盘点").arg(s.Name);
        else titles << s.Name;
    }
    Table1->setHorizontalHeaderLabels(titles);
    Table1->horizontalHeader()->setDefaultSectionSize(withBook ? 56 : 60);
    const QColor cream(0xff, 0xfb, 0xf0);
    for (int c = 0; c < grid.Colors().size(); ++c)
        for (int s = 0; s < sizes.size(); ++s) {
            if (withBook) {
                // No stock shows as nothing, so that what there is stands out.
                const double qty = grid.Book(c, s);
                auto* book = new QTableWidgetItem(qty == 0 ? QString() : FormatFloat(QStringLiteral("0.##"), qty));
                // With only ItemIsEnabled the book cell can be neither selected nor edited, so
                // input goes only to the count columns.
                book->setFlags(Qt::ItemIsEnabled);
                book->setBackground(cream);
                book->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                Table1->setItem(c, s * 2, book);
            }
            const std::optional<double> qty = grid.Qty(c, s);
            // A cell with no quantity stays empty rather than showing 0, so Result turns it back
            // into no quantity.
            auto* item = new QTableWidgetItem(qty ? FormatFloat(QStringLiteral("0.##"), *qty) : QString());
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Table1->setItem(c, QtyColumn(s), item);
        }
    layout->addWidget(Table1, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOk1 = buttons->button(QDialogButtonBox::Ok);
    btnOk1->setText(QStringLiteral("确定"));
    btnCancel1 = buttons->button(QDialogButtonBox::Cancel);
    btnCancel1->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The caret is placed only when there are both colours and sizes, because otherwise cell (0,
    // first entry column) does not exist.
    if (!sizes.isEmpty() && !grid.Colors().isEmpty()) Table1->setCurrentCell(0, QtyColumn(0));
    // The width is 120 plus one column width per column, capped at 980: 4 sizes in a count give 8
    // columns and 120 + 8 × 56 = 568. The height is 160 plus 30 per colour.
    resize(qMin(980, 120 + Table1->columnCount() * (withBook ? 56 : 60)), 160 + 30 * grid.Colors().size());
}

void TColorSizeFrm::GoTo(const QString& color, const QString& size) {
    const int c = m_grid.ColorIndex(color), s = m_grid.SizeIndex(size);
    // An unknown colour or size gives an index below 0 and leaves the caret where it was.
    if (c >= 0 && s >= 0) Table1->setCurrentCell(c, QtyColumn(s));
}

TColorSizeGrid TColorSizeFrm::Result() const {
    TColorSizeGrid result = m_grid;
    for (int c = 0; c < m_grid.Colors().size(); ++c)
        for (int s = 0; s < m_grid.Sizes().size(); ++s) {
            const QTableWidgetItem* item = Table1->item(c, QtyColumn(s));
            // A missing item is read as an empty cell.
            const QString text = item ? item->text().trimmed() : QString();
            bool ok = false;
            const double qty = text.toDouble(&ok);
            // Text that does not parse as a number, the empty string included, clears that
            // quantity. Book quantities come unchanged from the copied grid.
            result.SetQty(c, s, ok ? std::optional<double>(qty) : std::nullopt);
        }
    return result;
}
