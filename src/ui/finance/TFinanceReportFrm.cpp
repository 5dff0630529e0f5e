/*
 * Adds to the stock report window the pieces the finance reports build their conditions and
 * results from. AddPickCondition and AddResultGrid record their widgets in m_pickLists and m_grid
 * and install this window as their event filter. eventFilter then turns a plain Return into a
 * query in a pick list and into opening the row in the grid. The static helpers turn picker and
 * list contents into condition values.
 */
#include "ui/finance/TFinanceReportFrm.h"

#include "ui/base/TComboBox.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/grid/GridWidths.h"
#include "ui/grid/TqyDBGrid.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

TComboBox* TFinanceReportFrm::AddPickCondition(const QString& caption, const char* name, int row, int pair,
                                               const QString& noneText) {
    auto* list = new TComboBox(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setPlaceholderText(noneText);
    QWidget* holder = WithPicker(list, [list] { list->Pick(); });
    // The button stays out of the tab order: the list itself takes the keyboard.
    holder->findChild<QToolButton*>()->setFocusPolicy(Qt::NoFocus);
    AddCondition(caption, holder, row, pair);
    list->installEventFilter(this);
    m_pickLists << list;
    return list;
}

QWidget* TFinanceReportFrm::WithPicker(QWidget* field, std::function<void()> pick) {
    auto* holder = new QWidget(this);
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    // The field is moved into a row with no margins or spacing, so it and its button sit as one
    // condition cell.
    field->setParent(holder);
    auto* button = new QToolButton(holder);
    button->setText(QStringLiteral("..."));
    line->addWidget(field, 1);
    line->addWidget(button);
    connect(button, &QToolButton::clicked, this, [this, pick = std::move(pick)] { Guarded(pick); });
    return holder;
}

TqyDBGrid* TFinanceReportFrm::AddResultGrid(TDataSet* rows, int layout, const QList<const TField*>& sums,
                                            std::function<void()> openRow, int textWidth) {
    auto* grid = new TqyDBGrid(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    ResultArea()->addWidget(grid);
    SetMenuGrid([grid] { return grid; });
    for (TField* f : rows->Fields())
        if (f->IsNumeric() && f->DisplayWidth <= 0) f->DisplayWidth = 16;
    grid->SetDataSet(rows);
    grid->Tag = layout;
    grid->LoadLayout(layout);
    NarrowDefaultColumns(grid, textWidth, 130);
    for (const TField* f : sums) grid->SetFooterSum(f);
    grid->SetFooterVisible(false);
    m_grid = grid;
    m_openRow = std::move(openRow);
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] { Guarded(m_openRow); });
    grid->installEventFilter(this);
    setTabOrder(grid, btnQuery1);
    setTabOrder(btnQuery1, btnReset1);
    setTabOrder(btnReset1, btnMenu1);
    return grid;
}

QDate TFinanceReportFrm::DateOf(const TqyDateTimePicker* picker) {
    const QVariant v = picker->AsDate();
    // A picker with no date yields an invalid QDate, which DayOf tests with isValid.
    return v.isNull() ? QDate() : v.toDate();
}

QVariant TFinanceReportFrm::DayOf(const TqyDateTimePicker* picker) {
    const QDate day = DateOf(picker);
    return day.isValid() ? QVariant(QDateTime(day, {})) : QVariant();
}

int TFinanceReportFrm::IdOf(const TComboBox* list) {
    const QVariant id = list->SelectedId();
    return id.isNull() ? 0 : id.toInt();
}

bool TFinanceReportFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return TStockReportFrm::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keypad Enter carries KeypadModifier, so that bit is masked out. Return with Shift, Ctrl or
    // Alt is not plain and passes on to the base filter.
    const bool plainReturn = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                             (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plainReturn && watched == m_grid) {
        if (m_openRow) Guarded(m_openRow);
        // The key is consumed on the grid even when no openRow was given.
        return true;
    }
    if (plainReturn && m_pickLists.contains(watched)) {
        // Return in a pick list runs the query and is consumed, so it neither moves focus nor
        // reaches the base filter.
        Query();
        return true;
    }
    return TStockReportFrm::eventFilter(watched, event);
}
