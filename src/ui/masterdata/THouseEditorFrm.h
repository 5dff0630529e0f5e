#pragma once
// The warehouse or shop editor ("仓库或店铺设置"). Needs right 12 when it opens and again on
// "确定".

#include "ui/masterdata/TRecordEditorFrm.h"
#include "data/MasterRecords.h"

#include <functional>

class THouseEditorFrm : public TRecordEditorFrm {
    Q_OBJECT
public:
    using TSave = std::function<bool(RHouse&)>;
    THouseEditorFrm(const RHouse& record, TSave save, QWidget* parent = nullptr);
    // Tests the right, then shows the editor modally.
    static void Execute(const RHouse& record, const TSave& save);

    TqyEdit* NameEdit;
    TqyEdit* MgrEdit;
    TqyEdit* TelEdit;
    TqyEdit* AddrEdit;
    TqyEdit* NoteEdit;

protected:
    bool Confirm() override;

private:
    RHouse m_record;
    TSave m_save;
};
