#pragma once
// The base of the program's free-standing windows (lists, reports): it stays on top of
// the main window and frees itself when closed.

#include "ui/base/TaFrm.h"

class TWinFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TWinFrm(QWidget* parent = nullptr);
};
