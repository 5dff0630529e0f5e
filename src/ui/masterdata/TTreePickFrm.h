#pragma once
// Choosing a goods category or a sales district from its tree ("选择..."). "确定", or a
// double click on a node without children, hands the selected record to the caller's
// callback; the window closes when the callback takes it. "设置" opens the tree's editor and
// reloads the tree afterwards.

#include "ui/base/TADlgFrm.h"
#include "data/MasterRecords.h"

#include <functional>

class QPushButton;
class QTreeWidgetItem;
class TMasterTree;

class TTreePickFrm : public TADlgFrm {
    Q_OBJECT
public:
    using TPickCallback = std::function<bool(const RWareCata&)>;

    // Categories, with or without the special nodes, the node with the code selected.
    static TTreePickFrm* ForCategories(const QString& code, bool specialNodes, TPickCallback callback,
                                       QWidget* parent = nullptr);
    // Districts, the node with the code selected.
    static TTreePickFrm* ForDistricts(const QString& code, TPickCallback callback, QWidget* parent = nullptr);

    TMasterTree* Tree() const { return m_tree; }
    QPushButton* SetupBtn;

    void accept() override;

private:
    TTreePickFrm(TMasterTree* tree, const QString& setupCaption, std::function<bool(QWidget*)> editor,
                 TPickCallback callback, QWidget* parent);
    void ItemDoubleClicked(QTreeWidgetItem* item);

    TMasterTree* m_tree;
    std::function<bool(QWidget*)> m_editor;
    TPickCallback m_callback;
};
