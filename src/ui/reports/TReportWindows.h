#pragma once
// Opens the preview and the designer for TRep (installed at start with SetReportWindows).

#include "reports/TRep.h"

class TReportWindows : public IReportWindows {
public:
    // Lays the report out and shows the preview modally.
    void Preview(TRep& report) override;
    // Shows the designer modally. Windows that stay on top would hide it: they lose that flag
    // while it is open and get it back afterwards.
    void Design(TRep& report) override;
};
