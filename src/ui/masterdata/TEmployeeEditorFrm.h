/*
 * Declares the employee editor dialog. Its save callback takes the record by non-const reference,
 * so changes it makes are kept.
 */
#pragma once
// The employee editor. Needs right 11.

#include "ui/masterdata/TRecordEditorFrm.h"
#include "data/MasterRecords.h"

#include <functional>

// SexBox is declared as a QComboBox, though the constructor creates a TqyComboBox.
class QComboBox;

class TEmployeeEditorFrm : public TRecordEditorFrm {
    Q_OBJECT
public:
    using TSave = std::function<bool(REmployee&)>;
    TEmployeeEditorFrm(const REmployee& record, TSave save, QWidget* parent = nullptr);
    static void Execute(const REmployee& record, const TSave& save);

    TqyEdit* NameEdit;
    QComboBox* SexBox; // "男", "女" or free text
    TqyEdit* TelEdit;
    TqyEdit* AddrEdit;
    TqyMemo* NoteMemo;

protected:
    bool Confirm() override;

private:
    REmployee m_record;
    TSave m_save;
};
