#pragma once
// The size editor. Needs right 64.

#include "ui/masterdata/TRecordEditorFrm.h"
#include "data/MasterRecords.h"

#include <functional>

class TSizeEditorFrm : public TRecordEditorFrm {
    Q_OBJECT
public:
    using TSave = std::function<bool(RSize&)>;
    TSizeEditorFrm(const RSize& record, TSave save, QWidget* parent = nullptr);
    // Shows the editor modally after testing its right.
    static void Execute(const RSize& record, const TSave& save);

    TqyEdit* NameEdit;
    TqyEdit* NoteEdit;

protected:
    bool Confirm() override;

private:
    RSize m_record;
    TSave m_save;
};
