#pragma once
// The goods editor. The name, specification, brand and package labels follow the goods
// captions of the display settings, and their boxes offer the pick lists 2 to 5 (the unit
// box the list of common units). Needs right 14.

#include "ui/masterdata/TRecordEditorFrm.h"
#include "data/MasterRecords.h"

#include <functional>

class QComboBox;
class QPushButton;
class TEdit;

class TWareEditorFrm : public TRecordEditorFrm {
    Q_OBJECT
public:
    using TSave = std::function<bool(RWare&)>;
    TWareEditorFrm(const RWare& record, TSave save, QWidget* parent = nullptr);
    static void Execute(const RWare& record, const TSave& save);

    TqyEdit* CodeEdit;
    QComboBox* NameBox;
    TqyEdit* LookIdEdit;
    QComboBox* PartNoBox;
    QComboBox* BrandBox;
    QComboBox* PackageBox;
    TqyEdit* BarcodeEdit;
    QComboBox* UnitBox;
    TqyEdit* InPriceEdit;
    TqyEdit* OutPriceEdit;
    TqyEdit* MinQtyEdit;
    TqyEdit* MaxQtyEdit;
    TqyEdit* NoteEdit;
    TEdit* CataEdit;
    QPushButton* CataBtn;
    QComboBox* CostBox; // the index is CostId

    // The cost methods in CostId order.
    static const QStringList& CostMethods();

protected:
    bool Confirm() override;

private:
    QComboBox* AddPickBox(const QString& label, const QString& name, int pickList);
    TqyEdit* AddNumber(const QString& label, const QString& name, const std::optional<double>& value);

    RWare m_record;
    TSave m_save;
};
