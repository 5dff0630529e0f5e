#pragma once
// The goods property window, in two forms: "库存分布" (the item's stock in every warehouse; a
// double-click opens the second form for that warehouse) and "分仓库存" (one warehouse: the
// purchase prices, the colour and size quantities, and the cost layers left). Costs and prices
// show only with right 48.

#include "ui/base/TaFrm.h"

#include <memory>

class QLabel;
class QPushButton;
class QTabWidget;
class TQyClientDataSet;
class TStockByHouse;
class TWareQtyCalc;
class TqyDBGrid;

class TWarePropFrm : public TaFrm {
    Q_OBJECT
public:
    // houseId 0 or less: the stock-by-warehouse form.
    TWarePropFrm(int wareId, int houseId, QWidget* parent = nullptr);
    ~TWarePropFrm() override;

    // Opens the window modally.
    static void Execute(QWidget* owner, int wareId, int houseId = 0);
    // Makes the bill windows' "库存信息" open this window.
    static void Install();

    bool ByHouse() const { return m_houseId <= 0; }
    QLabel *lblWare1, *lblHouse1, *lblPrices1, *lblHint1;
    TqyDBGrid *grdHouses1, *grdDetails1, *grdLayers1;
    QTabWidget* pgcHouse1;
    QPushButton* btnClose1;
    TStockByHouse* Houses() const { return m_houses.get(); }
    TWareQtyCalc* Details() const { return m_details.get(); }
    TQyClientDataSet* Layers() const { return m_layers.get(); }

private:
    void BuildByHouse();
    void BuildOneHouse();

    int m_wareId, m_houseId;
    std::unique_ptr<TStockByHouse> m_houses;
    std::unique_ptr<TWareQtyCalc> m_details;
    std::unique_ptr<TQyClientDataSet> m_layers;
};
