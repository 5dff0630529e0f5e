#pragma once
// "客户资料": the customer list with the sales district tree; a district shows its customers
// and those of every district below it.

#include "ui/masterdata/TMasterListFrm.h"
#include "data/TMasterLists.h"

class QPushButton;
class TDistTree;

class TClientListFrm : public TMasterListFrm {
    Q_OBJECT
public:
    explicit TClientListFrm(QWidget* parent = nullptr);

    TClientList& Clients() const { return static_cast<TClientList&>(List()); }
    TDistTree* Tree;
    QPushButton* DistSetupBtn; // "区域设置..."
    QPushButton* TreeRefreshBtn;

    static int& RememberedColumn();

protected:
    void AddClick() override;
    bool RunImport() override;

private:
    void DistrictChanged();
};
