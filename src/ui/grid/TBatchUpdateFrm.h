#pragma once
// The batch update dialog "修改": in the group "批量更新", "项目" chooses one of the fields
// the grid may change and "值为" takes the new value as text. OK is refused until an item
// is chosen.

#include "ui/base/TADlgFrm.h"

class QComboBox;
class QLineEdit;
class TField;

class TBatchUpdateFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TBatchUpdateFrm(const QList<TField*>& fields, QWidget* parent = nullptr);

    QComboBox* ItemBox() const { return m_items; }
    QLineEdit* ValueEdit() const { return m_value; }
    // The chosen field, or nullptr.
    TField* Field() const;
    QString Value() const;

    void accept() override;

private:
    QList<TField*> m_fields;
    QComboBox* m_items;
    QLineEdit* m_value;
};
