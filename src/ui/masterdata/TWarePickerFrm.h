#pragma once
// The goods picker of the document windows ("选择一个货品"): the category tree, a search box,
// the goods grid and, on the right, the stock of the current item in every warehouse with its
// purchase prices. A document window creates it once, binds OnPick to its add-line routine,
// and shows and hides it until the window closes.

#include "ui/base/TaFrm.h"
#include "data/MasterRecords.h"

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TStockByHouse;
class TWareList;
class TWarecataTree;
class TqyDBGrid;

// Receives the picked goods item; true when the item was taken (the picker then closes).
using TPickEvent = std::function<bool(const RWare&)>;

class TWarePickerFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TWarePickerFrm(QWidget* owner = nullptr);
    ~TWarePickerFrm() override;

    TPickEvent OnPick;

    // Finds goods by a typed or scanned text among the rows now shown: an exact bar code
    // becomes the current row; otherwise the grid's quick filter keeps the rows holding the
    // text. An empty text removes the filter. Returns the number of rows shown; with exactly
    // one, `found` receives that item.
    int FindByText(const QString& text, RWare* found = nullptr);
    // "选入": hands the current item to OnPick and closes when it was taken.
    void PickCurrent();
    // Enter in the search box: an item whose code or bar code is the text, or the only item
    // holding it, is picked; with several the caret goes to the list. True when one was picked.
    bool PickTyped();
    // Puts the keyboard in the search box, its text selected.
    void FocusSearch();

    TWareList& Wares() const { return *m_wares; }
    TStockByHouse& Stock() const { return *m_stock; }

    TWarecataTree* Tree;
    QLineEdit* SearchEdit;
    QPushButton* PickBtn;
    QPushButton* OtherBtn;
    TqyDBGrid* WareGrid;
    QWidget* StockPanel;
    TqyDBGrid* StockGrid;
    QGroupBox* PriceBox;
    QLabel* LowestLbl;
    QLabel* HighestLbl;
    QLabel* LastLbl;
    QLabel* AvgLbl;
    QCheckBox* ShowCataBox;  // setting 3
    QCheckBox* ShowStockBox; // setting 4

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CurrentWareChanged();
    void RunListAction(void (TWareList::*action)());

    std::unique_ptr<TWareList> m_wares;
    std::unique_ptr<TStockByHouse> m_stock;
};
