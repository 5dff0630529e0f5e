#pragma once
// The finder of any document kind: a condition panel the kind fills, "查询", "重置", "打开",
// "取消" and the list of documents found. The document window opens the chosen document
// through OnOpen and walks the list with Prior and Next.

#include "ui/base/TaFrm.h"

#include <functional>

class QGridLayout;
class QLabel;
class QPushButton;
class TComboBox;
class TDataSet;
class TqyDateTimePicker;
class TqyEdit;
class TqyDBGrid;

class TDocumentFinderFrm : public TaFrm {
    Q_OBJECT
public:
    ~TDocumentFinderFrm() override;

    // Loads a document into the document window; true closes the finder.
    std::function<bool(int id)> OnOpen;

    // False when the list is empty; else moves one row back (forward), staying at the first
    // (last) row, and gives the Id of the row then current.
    bool Prior(int& id);
    bool Next(int& id);
    // The Id of the current row; 0 when the list is empty.
    int CurrentId() const;

    QWidget* pnlConditions1;
    QPushButton *btnQuery1, *btnReset1, *btnOpen1, *btnCancel1;
    TqyDBGrid* DBGrid1;

public Q_SLOTS:
    // Runs the kind's query with the conditions, under the wait cursor.
    void Query();
    // Clears the conditions.
    void Reset();
    void Open();

protected:
    explicit TDocumentFinderFrm(const QString& caption, QWidget* parent);
    // Binds the kind's list (its Id field named "Id"), loads the grid layout, resets the
    // conditions, lets the kind set its first ones and queries. The kind calls it from its
    // constructor once its condition panel is built.
    void Start(TDataSet* list, int layoutKey);

    // The condition panel's grid, for the kind to fill; AddCondition puts a caption and a
    // field at (row, column pair).
    QGridLayout* Conditions() const { return m_conditions; }
    QLabel* AddCondition(const QString& caption, QWidget* field, int row, int pair);
    // Condition fields of the panel, by object name: a text box, a list, and a date picker with
    // its tick box (no tick: no bound).
    TqyEdit* NewEdit(const char* name);
    TComboBox* NewList(const char* name);
    TqyDateTimePicker* NewDatePicker(const char* name);

    // --- what the kind supplies
    virtual void RunQuery() = 0;
    // Empties every condition field of the panel: texts empty, lists with no selection, date
    // pickers on today without their tick.
    virtual void ClearConditions();
    // The conditions of the first query, after a reset.
    virtual void FirstConditions() {}

private:
    TDataSet* m_list = nullptr;
    QGridLayout* m_conditions;
};
