#pragma once
// The base of the program's free-standing windows (lists, reports): it stays on top of
// the main window and frees itself when closed.

#include "ui/base/TaFrm.h"

class TWinFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TWinFrm(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

    // Windows with nothing to lose (reports, summaries) set this: an Escape that no control
    // took closes the window, the one way out without a window manager. Windows holding
    // edits leave it off.
    bool m_escapeCloses = false;
};
