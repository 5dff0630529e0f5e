#pragma once
// The sort dialog "排序": every data field (blobs and memos left out) with its direction;
// a double-click cycles empty -> 升序 -> 降序 -> empty, rows are dragged or moved with
// "上移(&U)" / "下移(&D)" to set the priority. On OK the sort text of the rows with a
// direction ("Code ASC,Name DESC") becomes the data set's client-side sort.

#include "ui/base/TADlgFrm.h"

class QTreeWidget;
class TDataSet;

class TSortFrm : public TADlgFrm {
    Q_OBJECT
public:
    // Filled from the data set (not owned) and its current sort.
    explicit TSortFrm(TDataSet* dataSet, QWidget* parent = nullptr);

    QTreeWidget* List() const { return m_list; }
    // Row of the field with that name, or -1.
    int RowOf(const QString& fieldName) const;
    void CycleDirection(int row);
    void MoveRow(int from, int to);

    // "Code ASC,Name DESC": the rows with a direction, in row order.
    QString SortText() const;
    // The same sort as the user reads it: "编号 升序,名称 降序".
    QString SortCaption() const;

    // When false, OK only closes the dialog: the window reads SortText itself.
    bool ApplySort = true;

    void accept() override;

private:
    void ShowSort(const QString& sort);
    void SetDirection(int row, const QString& direction);

    TDataSet* m_dataSet;
    QTreeWidget* m_list;
};
