#pragma once
// Enters one document described as a JSON object through the same services, checks,
// numbering and negative-stock check as the windows. The object names the kind ("buy",
// "sale", "move", "regulate", "receipt", "payment", "fn_shouldin", "fn_shouldout", "fn_income",
// "fn_outlay", "fn_bnktransfer", "salemancut") and uses the tables' own column names; "lines"
// holds the goods lines (receipts and payments: the settled documents; commissions: the sales,
// by SaleId). With "Id" an existing document is updated (lines with their "dlId" are kept, others
// inserted, missing ones deleted) or, with "delete": true, deleted; "approve": true approves
// after saving. Amounts are computed by the services, never taken from the object.

#include <QJsonObject>
#include <QString>

struct TPostResult {
    bool Done = false;
    QString Kind;    // as given
    int Id = 0;      // the document's Id
    QString Code;    // its code
    QString Message; // why it was refused
};

class TDocumentPoster {
public:
    // Saves (or deletes) the document in its own transaction. Refusals come back as a message
    // (empty for a missing right, which the service shows through the message interface);
    // database errors are thrown.
    static TPostResult Post(const QJsonObject& document);
};
