#pragma once
// The editor of the four finance item tables (receivable, payable, other income and expense items). The list
// tests its right; the editor does not.

#include "ui/masterdata/TRecordEditorFrm.h"
#include "data/MasterRecords.h"

#include <functional>

class TFnItemEditorFrm : public TRecordEditorFrm {
    Q_OBJECT
public:
    using TSave = std::function<bool(RFnItem&)>;
    TFnItemEditorFrm(const RFnItem& record, TSave save, QWidget* parent = nullptr);
    // Shows the editor modally.
    static void Execute(const RFnItem& record, const TSave& save);

    TqyEdit* NameEdit;
    TqyEdit* NoteEdit;

protected:
    bool Confirm() override;

private:
    RFnItem m_record;
    TSave m_save;
};
