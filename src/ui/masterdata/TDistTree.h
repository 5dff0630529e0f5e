#pragma once
// The sales district tree. Only real districts can be collapsed.

#include "ui/masterdata/TMasterTree.h"

class TDistTree : public TMasterTree {
    Q_OBJECT
public:
    explicit TDistTree(QWidget* parent = nullptr);
};
