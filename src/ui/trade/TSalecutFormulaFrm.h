#pragma once
// "提成方案": the commission formulas. The list page has "新建", "修改" (or a double-click),
// "删除" and "关闭"; the edit page has name, expression and note, "测试" (the expression with 1
// for each total) and "确定" (saves, updates the list and goes back to it).

#include "ui/base/TaFrm.h"

#include "trade/TSalecutFormulaSet.h"

class QLineEdit;
class QPushButton;
class QStackedWidget;
class TqyDBGrid;
class TqyMemo;

class TSalecutFormulaFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TSalecutFormulaFrm(QWidget* parent = nullptr);
    // Shows the window modally; true when a formula was saved or deleted.
    static bool Execute(QWidget* owner);

    QStackedWidget* pgcMain1;
    TqyDBGrid* DBGrid1;
    QPushButton *btnNew1, *btnEdit1, *btnDelete1, *btnClose1, *btnTest1, *btnOk1, *btnBack1;
    QLineEdit* edtName1;
    TqyMemo *memExpression1, *memNote1;
    TSalecutFormulaSet& Formulas() { return m_formulas; }
    bool Changed() const { return m_changed; }

public Q_SLOTS:
    void NewClick();
    void EditClick();
    void DeleteClick();
    void TestClick();
    void OkClick();

private:
    void ShowEdit(const RSalecutFormula& f);
    TSalecutFormulaSet m_formulas;
    int m_editedId = 0;
    bool m_changed = false;
};
