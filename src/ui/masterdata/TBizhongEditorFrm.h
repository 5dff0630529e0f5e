#pragma once
// The currency editor ("添加新币种" / "币种"). Needs right 63.

#include "ui/masterdata/TRecordEditorFrm.h"
#include "data/MasterRecords.h"

#include <functional>

class TBizhongEditorFrm : public TRecordEditorFrm {
    Q_OBJECT
public:
    using TSave = std::function<bool(RBizhong&)>;
    TBizhongEditorFrm(const RBizhong& record, TSave save, QWidget* parent = nullptr);
    // Tests right 63, then shows the editor modally.
    static void Execute(const RBizhong& record, const TSave& save);

    TqyEdit* NameEdit;
    TqyEdit* RateEdit;

protected:
    bool Confirm() override;

private:
    RBizhong m_record;
    TSave m_save;
};
