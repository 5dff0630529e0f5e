/*
 * Lets the user pick one field and type a value for a batch update; Field and Value read back the
 * choice and the typed text.
 */
#include "ui/grid/TBatchUpdateFrm.h"

#include "core/TField.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TBatchUpdateFrm::TBatchUpdateFrm(const QList<TField*>& fields, QWidget* parent) : TADlgFrm(parent), m_fields(fields) {
    setObjectName(QStringLiteral("BatchUpdateFrm"));
    setWindowTitle(QStringLiteral("修改"));
    m_items = new QComboBox;
    // Items are added in the order of the fields, so the combo index picks the field.
    for (const TField* f : fields) m_items->addItem(f->DisplayLabel);
    // No item starts chosen, so OK stays disabled until one is picked.
    m_items->setCurrentIndex(-1);
    m_items->setMinimumWidth(200);
    m_value = new QLineEdit;
    auto* group = new QGroupBox(QStringLiteral("批量更新"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("项目"), m_items);
    form->addRow(QStringLiteral("值为"), m_value);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
    OKBtn()->setEnabled(false);
    connect(m_items, &QComboBox::currentIndexChanged, this, [this](int index) { OKBtn()->setEnabled(index >= 0); });
}

// QList::value gives nullptr for index -1, when nothing is chosen.
TField* TBatchUpdateFrm::Field() const { return m_fields.value(m_items->currentIndex()); }

QString TBatchUpdateFrm::Value() const { return m_value->text(); }

void TBatchUpdateFrm::accept() {
    // Without a chosen field, accepting, as by Enter, is ignored.
    if (Field()) TADlgFrm::accept();
}
