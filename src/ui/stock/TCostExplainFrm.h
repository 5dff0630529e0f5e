#pragma once
// "成本说明": how the cost of one sale line was made, as the recalculation replays it. Under the
// average methods the balance before the line and the average used; under the layered methods
// the stock layers the line took, each row opening the document that brought its layer.

#include "ui/base/TaFrm.h"

#include "stock/TCostExplanation.h"

#include <memory>

class QLabel;
class QPushButton;
class TQyClientDataSet;
class TqyDBGrid;

class TCostExplainFrm : public TaFrm {
    Q_OBJECT
public:
    TCostExplainFrm(int saleLineId, QWidget* parent = nullptr);
    ~TCostExplainFrm() override;

    // Tests right 48 (costs) and opens the window modally.
    static void Execute(QWidget* owner, int saleLineId);

    const TCostExplanation& Explanation() const { return m_explanation; }
    QLabel* lblSale1;
    QLabel* lblCost1;
    TqyDBGrid* grdLayers1 = nullptr; // null under the average methods
    QPushButton *btnOpenSale1, *btnClose1;
    TQyClientDataSet* Layers() const { return m_layers.get(); }
    // Opens the document of the current layer row.
    void OpenLayerBill();

private:
    TCostExplanation m_explanation;
    std::unique_ptr<TQyClientDataSet> m_layers;
};
