#pragma once
// The column choice dialog "列选择": one row per grid column in column order, its caption and
// "√" when visible; a click toggles the mark and "确定(&Y)" applies the marks. Only
// visibility changes; saving the layout is a separate step.

#include "ui/base/TADlgFrm.h"

class QTreeWidget;
class TqyDBGrid;

class TxVisibleFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TxVisibleFrm(TqyDBGrid* grid, QWidget* parent = nullptr);

    QTreeWidget* List() const { return m_list; }
    void Toggle(int row);
    bool Marked(int row) const;

    void accept() override;

private:
    TqyDBGrid* m_grid;
    QTreeWidget* m_list;
};
