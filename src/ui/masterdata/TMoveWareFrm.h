#pragma once
// Moving every goods item of one category to another ("更换货品分类"): two categories are
// chosen with the category pick window; the callback receives the old and the new id.

#include "ui/base/TADlgFrm.h"
#include "data/MasterRecords.h"

#include <functional>

class QLineEdit;
class QPushButton;

class TMoveWareFrm : public TADlgFrm {
    Q_OBJECT
public:
    using TMoveCallback = std::function<void(int oldClassId, int newClassId)>;
    explicit TMoveWareFrm(TMoveCallback callback, QWidget* parent = nullptr);

    // The two chosen categories (Id -1 until chosen).
    void SetFrom(const RWareCata& category);
    void SetTo(const RWareCata& category);

    QLineEdit* FromEdit;
    QLineEdit* ToEdit;
    QPushButton* FromBtn;
    QPushButton* ToBtn;

    void accept() override;

private:
    RWareCata m_from;
    RWareCata m_to;
    TMoveCallback m_callback;
};
