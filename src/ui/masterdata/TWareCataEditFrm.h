#pragma once
// The goods category editor ("分类"). Needs right 14.

#include "ui/masterdata/TTreeEditFrm.h"

class TWareCataEditFrm : public TTreeEditFrm {
    Q_OBJECT
public:
    explicit TWareCataEditFrm(QWidget* parent = nullptr);
    // Checks the right, shows the editor modally and returns whether the tree was saved.
    // Ends with a silent EAbort after the right message.
    static bool Execute(QWidget* parent = nullptr);
};
