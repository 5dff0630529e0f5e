#pragma once
// The list window of the small tables (warehouses, currencies, sizes, cash and bank accounts,
// and the four finance item tables): a toolbar, a keyword box, the grid and a status panel.
// The window owns the list it shows; one opening operation per table.

#include "ui/base/TWinFrm.h"

#include <memory>

class IViewList;
class QAction;
class QLabel;
class QLineEdit;
class QToolBar;
class TqyDBGrid;

class TInfoListFrm : public TWinFrm {
    Q_OBJECT
public:
    // Create the window over a new, loaded list and show it (non-modal). Returns the window.
    static TInfoListFrm* ShowHouses(QWidget* owner);
    static TInfoListFrm* ShowBizhongs(QWidget* owner);
    static TInfoListFrm* ShowSizes(QWidget* owner);
    static TInfoListFrm* ShowBanks(QWidget* owner);
    static TInfoListFrm* ShowShldinItems(QWidget* owner);
    static TInfoListFrm* ShowShldoutItems(QWidget* owner);
    static TInfoListFrm* ShowIncomeItems(QWidget* owner);
    static TInfoListFrm* ShowOutlayItems(QWidget* owner);

    TInfoListFrm(std::unique_ptr<IViewList> list, const QString& caption, QWidget* parent = nullptr);

    IViewList* List() const { return m_list.get(); }

    QToolBar* ToolBar1;
    QAction* AddAction1;
    QAction* EditAction1;
    QAction* DeleteAction1;
    QAction* RefreshAction1;
    QAction* SortAction1;
    QAction* PrintAction1;
    QAction* SetupAction1;
    QAction* CloseAction1;
    QLineEdit* SearchEdit;
    TqyDBGrid* DBGrid1;
    QLabel* StatusPanel;

private:
    template <class L> static TInfoListFrm* ShowList(const QString& caption, QWidget* owner);
    void SearchChanged(const QString& text);

    std::unique_ptr<IViewList> m_list;
};
