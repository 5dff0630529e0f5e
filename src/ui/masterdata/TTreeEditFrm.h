#pragma once
// The editor of a category or district tree: the tree on the left, the selected node's
// path, name and note on the right. Every change stays in the tree until "确定" saves the
// whole tree; the window closes only when nothing changed or the save succeeded.

#include "ui/base/TADlgFrm.h"

class QLabel;
class QPushButton;
class QGroupBox;
class TMasterTree;
class TqyEdit;

class TTreeEditFrm : public TADlgFrm {
    Q_OBJECT
public:
    TMasterTree* Tree() const { return m_tree; }
    bool Modified() const { return m_modified; }
    // Whether the tree was saved while the window was open.
    bool Saved() const { return m_saved; }

    QPushButton* AddBtn;
    QPushButton* DeleteBtn;
    QGroupBox* EditPanel;
    QLabel* PathLbl;
    TqyEdit* NameEdit;
    TqyEdit* NoteEdit;

    void done(int result) override;
    void accept() override;

protected:
    // The tree is owned by the window. Selects the node remembered by the last editor.
    TTreeEditFrm(TMasterTree* tree, const QString& caption, QWidget* parent);

private:
    void ShowSelected();
    void AddNode();
    void DeleteNode();

    TMasterTree* m_tree;
    bool m_modified = false;
    bool m_saved = false;
    bool m_showing = false; // filling the boxes from the selection, not typing
    int m_storedId = 0;
};
