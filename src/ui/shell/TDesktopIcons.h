#pragma once
// The program's own desktop icons, drawn rather than loaded so they need no files:
// 0 process, 1 document, 2 report, 3 ledger, 4 summary, 5 master data, 6 query, 7 commission.

#include <QIcon>

// The icon of that number at 48x48 pixels; an unknown number gives the document icon.
QIcon DesktopIcon(int index);
