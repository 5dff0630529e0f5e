#include "ui/finance/TFinanceReportFrm.h"

#include "ui/base/TComboBox.h"
#include "ui/base/TqyDateTimePicker.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

TComboBox* TFinanceReportFrm::AddLookup(const QString& caption, const char* name, int row, int pair) {
    auto* combo = new TComboBox(this);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setPlaceholderText(QStringLiteral("(全部)"));
    AddCondition(caption, WithPicker(combo, [combo] { combo->Pick(); }), row, pair);
    return combo;
}

QWidget* TFinanceReportFrm::WithPicker(QWidget* field, std::function<void()> pick) {
    auto* holder = new QWidget(this);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    field->setParent(holder);
    auto* button = new QToolButton(holder);
    button->setText(QStringLiteral("..."));
    row->addWidget(field, 1);
    row->addWidget(button);
    connect(button, &QToolButton::clicked, this, [this, pick = std::move(pick)] { Guarded(pick); });
    return holder;
}

QVariant TFinanceReportFrm::DateOf(const TqyDateTimePicker* picker) {
    const QVariant date = picker->AsDate();
    return date.isNull() ? QVariant() : QVariant(QDateTime(date.toDate(), {}));
}

void TFinanceReportFrm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Query();
        return;
    }
    TStockReportFrm::keyPressEvent(event);
}
