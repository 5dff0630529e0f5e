/*
 * Builds the sort dialog's rows from the data set's fields. Each row item stores its field name
 * and its direction in data roles, and shows the direction's caption in column 1. ShowSort reads
 * the current sort text into those roles and into the row order. The user then reorders rows and
 * cycles directions, SortText reads the rows back in order, and accept hands that text to the data
 * set when ApplySort is set.
 */
#include "ui/grid/TSortFrm.h"

#include "core/TDataSet.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// NameRole holds the field name written into the sort text. DirectionRole holds "ASC", "DESC" or
// an empty string for a row that does not sort.
constexpr int NameRole = Qt::UserRole;
constexpr int DirectionRole = Qt::UserRole + 1;

QString DirectionCaption(const QString& direction) {
    if (direction == QLatin1String("ASC")) return QStringLiteral("升序");
    if (direction == QLatin1String("DESC")) return QStringLiteral("降序");
    return {};
}
} // namespace

TSortFrm::TSortFrm(TDataSet* dataSet, QWidget* parent) : TADlgFrm(parent), m_dataSet(dataSet) {
    setObjectName(QStringLiteral("SortFrm"));
    setWindowTitle(QStringLiteral("排序"));
    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setHeaderLabels({QStringLiteral("字段"), QStringLiteral("排序方式")});
    m_list->setRootIsDecorated(false);
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setColumnWidth(0, 160);
    m_list->setMinimumSize(260, 260);
    for (const TField* f : dataSet->Fields()) {
        if (f->DataType() == TFieldType::Blob || f->DataType() == TFieldType::Memo) continue;
        auto* item = new QTreeWidgetItem(m_list, {f->DisplayLabel, QString()});
        item->setData(0, NameRole, f->FieldName);
        // With the drop flag cleared on items, an internal drag can only place a row between rows,
        // not under another row as its child.
        item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
    }
    auto* up = new QPushButton(QStringLiteral("上移(&U)"));
    auto* down = new QPushButton(QStringLiteral("下移(&D)"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { CycleDirection(m_list->indexOfTopLevelItem(item)); });
    connect(up, &QPushButton::clicked, this, [this] {
        // indexOfTopLevelItem gives -1 when there is no current item, so the buttons move nothing
        // then; up stops at row 0 and down at the last row.
        const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
        if (row > 0) MoveRow(row, row - 1);
    });
    connect(down, &QPushButton::clicked, this, [this] {
        const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
        if (row >= 0 && row + 1 < m_list->topLevelItemCount()) MoveRow(row, row + 1);
    });
    ShowSort(dataSet->Sort());
}

int TSortFrm::RowOf(const QString& fieldName) const {
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        if (m_list->topLevelItem(row)->data(0, NameRole).toString().compare(fieldName, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

void TSortFrm::SetDirection(int row, const QString& direction) {
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    item->setData(0, DirectionRole, direction);
    item->setText(1, DirectionCaption(direction));
}

void TSortFrm::CycleDirection(int row) {
    if (row < 0 || row >= m_list->topLevelItemCount()) return;
    const QString now = m_list->topLevelItem(row)->data(0, DirectionRole).toString();
    // Empty becomes ASC, ASC becomes DESC, and anything else (DESC) becomes empty.
    SetDirection(row, now.isEmpty() ? QStringLiteral("ASC") : now == QLatin1String("ASC") ? QStringLiteral("DESC") : QString());
}

void TSortFrm::MoveRow(int from, int to) {
    QTreeWidgetItem* item = m_list->takeTopLevelItem(from);
    m_list->insertTopLevelItem(to, item);
    // The moved item is made current again, so repeated 上移/下移 presses keep moving the same row.
    m_list->setCurrentItem(item);
}

// Each comma-separated pair is split into words. The first word is the field name, with brackets
// stripped, and the last word decides the direction: only a final "DESC", in any case, gives
// descending. Example: "Code, [Name] desc" puts Code ASC at row 0 and Name DESC at row 1. Names
// with no row are skipped.
void TSortFrm::ShowSort(const QString& sort) {
    const QStringList pairs = sort.split(u',', Qt::SkipEmptyParts);
    for (int i = 0; i < pairs.size(); ++i) {
        const QStringList words = pairs[i].simplified().split(u' ');
        QString name = words.value(0);
        if (name.startsWith(u'[') && name.endsWith(u']')) name = name.mid(1, name.size() - 2);
        const int row = RowOf(name);
        if (row < 0) continue;
        const bool desc = words.size() > 1 && words.last().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        SetDirection(row, desc ? QStringLiteral("DESC") : QStringLiteral("ASC"));
        // The i-th pair goes to row i, clamped to the last row.
        MoveRow(row, std::min(i, m_list->topLevelItemCount() - 1));
    }
    m_list->setCurrentItem(m_list->topLevelItem(0));
}

QString TSortFrm::SortText() const {
    QStringList parts;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = m_list->topLevelItem(row);
        const QString direction = item->data(0, DirectionRole).toString();
        // Rows without a direction are left out. Example: rows Code ASC, Price (none) and Name
        // DESC give "Code ASC,Name DESC".
        if (!direction.isEmpty()) parts << item->data(0, NameRole).toString() + u' ' + direction;
    }
    return parts.join(u',');
}

QString TSortFrm::SortCaption() const {
    QStringList parts;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = m_list->topLevelItem(row);
        // Reads the shown texts of the same rows SortText uses, so the display label and 升序/降序
        // appear in the same order.
        if (!item->text(1).isEmpty()) parts << item->text(0) + u' ' + item->text(1);
    }
    return parts.join(u',');
}

void TSortFrm::accept() {
    // The sort is applied only to an open data set; the dialog closes either way.
    if (ApplySort && m_dataSet->Active()) m_dataSet->SetSort(SortText());
    TADlgFrm::accept();
}
