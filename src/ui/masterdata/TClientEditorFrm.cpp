/*
 * Customer editor built on the supplier editor. The base class lays out and reads the shared
 * partner fields. This class adds a read-only district box that changes only through its "..."
 * picker. Confirm lets ReadPartner fill the shared fields first, then writes the picked district,
 * then calls the save callback.
 */
#include "ui/masterdata/TClientEditorFrm.h"

#include "ui/base/TEdit.h"
#include "core/Rights.h"
#include "core/TOperator.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>

TClientEditorFrm::TClientEditorFrm(const RClient& record, TSave save, QWidget* parent)
    : TSupplierEditorFrm(record, parent), m_record(record), m_save(std::move(save)) {
    setObjectName(QStringLiteral("ClientEditorFrm"));
    auto* row = new QWidget(ClientArea());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    DistrictEdit = new TEdit(row);
    DistrictEdit->setObjectName(QStringLiteral("DistrictEdit"));
    DistrictEdit->SetKind(TLookupKind::District);
    DistrictEdit->setReadOnly(true);
    DistrictBtn = new QPushButton(QStringLiteral("..."), row);
    DistrictBtn->setObjectName(QStringLiteral("DistrictBtn"));
    DistrictBtn->setFixedWidth(30);
    layout->addWidget(DistrictEdit, 1);
    layout->addWidget(DistrictBtn);
    AddRow(QStringLiteral("区域"), row);
    // The district record is set only for a stored Id above 0, but the name text is set either
    // way, so a name without a valid Id still shows.
    if (record.DistrictId && *record.DistrictId > 0) {
        RDistrict d;
        d.Id = *record.DistrictId;
        d.Code = record.DistCode;
        d.Name = record.DistName;
        DistrictEdit->SetDistrictRecord(d);
    }
    DistrictEdit->setText(record.DistName);
    connect(DistrictBtn, &QPushButton::clicked, DistrictEdit, &TEdit::Pick);
}

void TClientEditorFrm::Execute(const RClient& record, const TSave& save) {
    Operator.RequireRight(Right::Clients);
    TClientEditorFrm frm(record, save, QApplication::activeWindow());
    frm.exec();
}

bool TClientEditorFrm::Confirm() {
    RClient r = m_record;
    if (!ReadPartner(r)) return false;
    const RDistrict d = DistrictEdit->DistrictRecord();
    // All three district fields follow the picked Id. With Id 0 nothing is picked, so the client
    // is stored with no district and an empty code and name.
    r.DistrictId = d.Id > 0 ? std::optional<int>(d.Id) : std::nullopt;
    r.DistCode = d.Id > 0 ? d.Code : QString();
    r.DistName = d.Id > 0 ? d.Name : QString();
    if (!m_save(r)) return false;
    m_record = r;
    return true;
}
