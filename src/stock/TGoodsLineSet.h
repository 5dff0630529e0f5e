#pragma once
// The goods lines of a transfer or stock count as the bill grid edits them: the goods columns
// both share, read into and written from line records. The kinds add their own columns after
// these.

#include "core/TQyClientDataSet.h"

#include "documents/TGoodsLineFields.h"

class TGoodsLineSet : public TQyClientDataSet, public TGoodsLineFields {
public:
    TField* WareLocationFld;

    // Appends a row for the goods item (goods columns from the goods table) and leaves it in the
    // insert state; false when there is no such item.
    bool AppendWare(int wareId);

protected:
    explicit TGoodsLineSet(int noteSize);
    TField* Number(const char* name, const QString& label);
    // Posts a pending edit first.
    void PostPending() const;
    QVariantList GoodsValues(const TGoodsLine& line) const;
};
