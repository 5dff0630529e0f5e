#pragma once
// The sales district editor ("区域").

#include "ui/masterdata/TTreeEditFrm.h"

class TDistrictEditFrm : public TTreeEditFrm {
    Q_OBJECT
public:
    explicit TDistrictEditFrm(QWidget* parent = nullptr);
    // Shows the editor modally and returns whether the tree was saved.
    static bool Execute(QWidget* parent = nullptr);
};
