#pragma once
// The opening form of the ledger windows and the purchase cost-rate window: without right 10002
// it shows the refusal and opens nothing; with it the report window opens, its design buttons
// enabled by right 10003.

class TProjRep;

class TActor {
public:
    // The caller keeps and frees the report.
    static void Execute(TProjRep& report, int groupId);
};
