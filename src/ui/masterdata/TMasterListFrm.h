#pragma once
// The base of the four full list windows (goods, customers, suppliers, employees): a toolbar,
// the search row "搜索" [column] "值为" [text], an optional tree panel left of the grid, and
// the grid over the window's cached list. The window never runs SQL: every action goes
// through the list's IViewList operations.

#include "ui/base/TWinFrm.h"

#include <functional>
#include <memory>

class IViewList;
class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QSplitter;
class QToolBar;
class TDataSet;
class TqyDBGrid;

class TMasterListFrm : public TWinFrm {
    Q_OBJECT
public:
    // Remembers the chosen search column for the next window of the class.
    ~TMasterListFrm() override;

    QToolBar* ToolBar1;
    QAction* AddAction1;
    QAction* EditAction1;
    QAction* DeleteAction1;
    QAction* ImportAction1;
    QAction* ExportAction1;
    QAction* SortAction1;
    QAction* PrintAction1;
    QAction* SetupAction1;
    QAction* CloseAction1;
    QComboBox* SearchFieldBox; // display labels of the search columns
    QLineEdit* SearchEdit;
    TqyDBGrid* DBGrid1;
    QWidget* TreePanel = nullptr; // left of the grid, where the table has a tree

    IViewList& List() const { return m_list; }
    // The field name behind the selected search column ("" when none).
    QString SearchField() const;

    // Runs an action's handler: a refused right (the silent abort) ends it quietly.
    static void Run(const std::function<void()>& handler);

protected:
    // The list (loaded; the window owns it), the search columns by field name, the right
    // the import needs and the process-wide remembered search column.
    TMasterListFrm(std::unique_ptr<IViewList> list, const QString& caption, const QStringList& searchFields,
                   int importRight, int& rememberedColumn, QWidget* parent);

    // A new list of type L, loaded.
    template <class L> static std::unique_ptr<IViewList> LoadedList() {
        auto list = std::make_unique<L>();
        list->Load();
        return list;
    }
    // Adds the toolbar entry "归类" after "修改" (goods only).
    QAction* InsertAfterEdit(const QString& caption, const QString& name);
    // Puts the tree (made by the subclass) left of the grid, under two buttons: one opening
    // the tree's editor (caption given) and "刷新".
    void SetTreePanel(QTreeWidget* tree, const QString& setupCaption, QPushButton*& setupBtn,
                      QPushButton*& refreshBtn);

    virtual void AddClick();
    // The importer of the window: runs the wizard; true when rows were saved.
    virtual bool RunImport() { return false; }
    void ImportClick();
    void SearchTextChanged(const QString& text);

private:
    std::unique_ptr<IViewList> m_owned;
    IViewList& m_list;
    QStringList m_searchFields;
    int m_importRight;
    int& m_rememberedColumn;
    QSplitter* m_splitter;
};
