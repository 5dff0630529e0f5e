#pragma once
// "选择": a salesman's sales not yet on any commission document (the sales settlement summary),
// filtered by the text typed into "关键字". "选入", a double-click or Enter passes the current
// sale on; "调出单据" in the grid's menu opens it; "关闭" hides the picker.

#include "ui/base/TaFrm.h"

#include "trade/TSaleGathering.h"

#include <functional>

class QLineEdit;
class QPushButton;
class TqyDBGrid;

class TSalemancutPickFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TSalemancutPickFrm(QWidget* parent = nullptr);

    // Lists the salesman's sales that no commission holds.
    void Fill(int salemanId);
    // Receives the picked sale's Id.
    std::function<void(int saleId)> OnPick;
    // Opens a sale document.
    std::function<void(int saleId)> OnOpenSale;

    QLineEdit* edtKeyword1;
    QPushButton *btnPick1, *btnClose1;
    TqyDBGrid* DBGrid1;
    TSaleGathering& Sales() { return m_sales; }

public Q_SLOTS:
    void Pick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TSaleGathering m_sales;
};
