#pragma once
// The cash or bank account editor ("添加新账户" / "修改账户"). The list tests its right.

#include "ui/masterdata/TRecordEditorFrm.h"
#include "data/MasterRecords.h"

#include <functional>

class TBankEditorFrm : public TRecordEditorFrm {
    Q_OBJECT
public:
    using TSave = std::function<bool(RBank&)>;
    TBankEditorFrm(const RBank& record, TSave save, QWidget* parent = nullptr);
    static void Execute(const RBank& record, const TSave& save);

    TqyEdit* NameEdit;
    TqyEdit* BalanceEdit; // a balance of 0 shows as an empty box; an empty box reads as 0
    TqyEdit* NoteEdit;

protected:
    bool Confirm() override;

private:
    RBank m_record;
    TSave m_save;
};
