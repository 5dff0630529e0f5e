#pragma once
// The price history of one goods item: the earlier purchase (sale) lines of the item, newest
// first, of one supplier (customer) when the check box is ticked, else the latest 50 lines from
// anyone.

#include "ui/base/TaFrm.h"
#include "data/MasterRecords.h"


class QCheckBox;
class QPushButton;
class QToolButton;
class TDataSet;
class TComboBox;
class TqyDBGrid;
class TqyEdit;
class TWareSet;

class TBillPriceFrm : public TaFrm {
    Q_OBJECT
public:
    ~TBillPriceFrm() override;

    // Shows the item (when it exists) and the partner (ticking the box when it exists).
    void Setup(int wareId, int partnerId);
    // Shows another goods item and queries again.
    void ShowWare(const RWare& ware);
    int WareId() const { return m_wareId; }

    TqyEdit *edtWareCode1, *edtWareName1, *edtPartNo1, *edtBrand1, *edtPackage1;
    QToolButton *btnWare1, *btnPartner1;
    TComboBox* lkpPartner1;
    QCheckBox* chkPartner1;
    QPushButton* btnClose1;
    TqyDBGrid* DBGrid1;

public Q_SLOTS:
    void Query();

protected:
    // caption "历史进价信息", check box "特定供应商", layout keys with / without a partner.
    // sale: customers, else suppliers.
    TBillPriceFrm(const QString& caption, const QString& checkCaption, int keyWithPartner, int keyWithoutPartner,
                  bool sale, QWidget* parent);
    // Binds the kind's detail list; the kind calls it from its constructor.
    void SetList(TDataSet* list);
    // Runs the kind's detail list: the item, newest first, and the partner or the latest 50.
    virtual void OpenList(int wareId, int partnerId, bool withPartner) = 0;

private:
    void PartnerChecked();

    int m_wareId = 0;
    int m_keyWith, m_keyWithout;
};
