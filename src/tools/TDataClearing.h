#pragma once
// Emptying the database of its documents ("仅业务数据") or of its documents and main master data
// ("所有数据"), in one transaction. The tables come from the schema description: every document
// table, the carry-forward snapshot and every table that refers to a table being cleared, so a
// table added to the schema later is cleared with the rows it depends on. Operators, the
// company, settings, templates, layouts, links, districts, currencies, sizes and finance items
// stay.

#include <QStringList>

enum class TClearRange { BusinessData, AllData };

class TDataClearing {
public:
    TDataClearing() = delete;
    // The tables emptied, children before the tables they refer to.
    static QStringList Tables(TClearRange range);
    // Right -9, then every delete in one transaction; throws (EAbort after the refusal,
    // EDatabaseError) with nothing deleted.
    static void Clear(TClearRange range);
};
