#pragma once
// What the purchase and sale detail-line lists share: the goods and line columns, the goods
// clauses of their conditions, the row limit (2000 unless Top is set) and the newest-first order.
// A list cut at the limit knows it (Cut) and says how to narrow it (CutNotice).

#include "documents/TWhereBuilder.h"

#include "core/TQuerySet.h"

class TTradeDetails : public TQuerySet {
protected:
    // Adds Id, Code, BizDate and HouseId/HouseName; the kinds add partner and person after.
    void AddHeaderFields();
    // Adds TypeId ... dlNote: type, header note, goods columns and the line values.
    void AddLineFields();

public:
    struct TGoodsConditions {
        const TField *note, *wareId, *wareClass, *wareCode, *wareLookId, *wareName;
    };
    // The note, goods item, category and goods text clauses, in that order.
    static void AddGoodsClauses(TWhereBuilder& where, const TGoodsConditions& c);

    // The lines a list shows at most unless Top is set.
    static constexpr int DefaultLimit = 2000;
    // Whether the last Open left lines out at DefaultLimit.
    bool Cut() const { return m_cut; }
    // What a window shows under a list that was cut.
    static QString CutNotice();

protected:
    // Runs "select <columns> from <from> where 1=1 <clauses> <order>" with the limit; at the
    // default limit one line more is read, to know whether lines were left out.
    int OpenDetails(const QString& columns, const QString& from, const TWhereBuilder& where, int top,
                    bool newestFirst);

public:
    TField *IdFld, *CodeFld, *BizDateFld, *HouseIdFld, *TypeIdFld, *WareIdFld, *QtyFld, *PriceFld, *FundFld;

private:
    bool m_cut = false;
};

// The goods and line columns of both statements (after the person's name).
QString TradeDetailColumns();

// Id, Code, BizDate, HouseId and HouseName of a list with one row per document or line.
struct TDocumentColumns {
    TField *IdFld, *CodeFld, *BizDateFld, *HouseIdFld;
};
TDocumentColumns AddDocumentColumns(TSqlSet& set, const QString& idLabel, bool idVisible, int houseSize);
