#pragma once
// "操作员及权限": the operators (sa is never listed) with add, properties and delete.

#include "ui/base/TaFrm.h"

#include <memory>

class QListWidget;
class QPushButton;
class TOperatorEditorFrm;
class TOperatorSet;

class TOperatorsFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TOperatorsFrm(QWidget* parent = nullptr);
    ~TOperatorsFrm() override;

    // Opens the window after checking right 100001.
    static void Execute(QWidget* parent = nullptr);

    QListWidget* lstUsers;
    QPushButton* btnAdd;
    QPushButton* btnProperties;
    QPushButton* btnDelete;
    TOperatorEditorFrm* Editor() const { return m_editor; }

public Q_SLOTS:
    void AddOperator();
    void EditOperator();
    void DeleteOperator();

private:
    void UpdateButtons();
    std::unique_ptr<TOperatorSet> m_operators;
    TOperatorEditorFrm* m_editor;
};
