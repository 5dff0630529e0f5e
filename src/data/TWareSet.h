#pragma once
// Goods items. Unlike the other master Sets, the goods are read by a query that filters in
// the database (the condition Where); the five filter slots then narrow the loaded rows.

#include "MasterRecords.h"
#include "TMasterSet.h"
#include "TWareWhere.h"

#include <array>
#include <memory>

// The special category codes of the category tree.
namespace CataCode {
inline const QString All = QStringLiteral("sys-all");
inline const QString Classed = QStringLiteral("sys-classed");
inline const QString Nulled = QStringLiteral("sys-nulled");
} // namespace CataCode

// The goods list's order (unclassified goods first on both engines, which sort NULLs
// differently); the goods table's list-order index hands the rows over in it.
inline constexpr const char* WareListOrder = "coalesce(w.ClassId,0),w.Name,w.PartNo,w.Brand,w.Package,w.[Unit],w.Id";

class TWareSet : public TMasterSetOf<RWare> {
public:
    TWareSet();

    // Runs the goods query with the current condition (Where).
    void Load() override;
    TWareWhere& Where() { return *m_where; }
    // Loads the one goods item with that id; true when exactly one row came back.
    bool OpenById(int id);

    // Filter slots over the loaded rows, combined with " and ". A category code keeps that
    // category and everything below it; the special codes keep all goods, the classified or
    // the unclassified ones. The other slots keep rows containing the text; empty clears.
    void SetClassId(const QString& code);
    void SetLookId(const QString& text);
    void SetWareName(const QString& text);
    void SetPartNo(const QString& text);
    void SetWareCode(const QString& text);

    // The ids next to one goods item; 0 when there is none.
    int PriorId(int id);
    int NextId(int id);
    // Moves every goods item of one category to another and reloads. An id of 0 or less
    // stands for "no category".
    void MoveCategory(int oldClassId, int newClassId);

    // The name of another goods item (Id other than exceptId) that has this code; empty when
    // none has or the code is empty. Codes that are filled in are unique.
    static QString CodeOwner(const QString& code, int exceptId);

    // Purchase prices of one goods item over all purchase lines; 0 when it was never bought.
    // The first three are rounded to four decimals.
    static double GetLowestInPrice(int wareId);
    static double GetHighestInPrice(int wareId);
    // The price of the line of the latest purchase by business date, then by higher document id.
    static double GetLastInPrice(int wareId);
    static double GetAvgInPrice(int wareId);

    TField* ClassIdFld;
    TField* CodeFld;
    TField* NameFld;
    TField* PartNoFld;
    TField* BrandFld;
    TField* PackageFld;
    TField* BarcodeFld;
    TField* LookIdFld;
    TField* UnitFld;
    TField* InPriceFld;
    TField* OutPriceFld;
    TField* MinQtyFld;
    TField* MaxQtyFld;
    TField* NoteFld;
    TField* CostIdFld;
    TField* CataCodeFld;
    TField* CataNameFld;
    TField* CostNameFld;

protected:
    RWare ReadRecord() const override;
    QVariantMap ToValues(const RWare& record) const override;

private:
    enum Slot { ClassSlot, LookIdSlot, NameSlot, PartNoSlot, CodeSlot, SlotCount };
    void SetSlot(Slot slot, const QString& condition);

    std::unique_ptr<TWareWhere> m_where;
    std::array<QString, SlotCount> m_slots;
};

// The goods item with that id, or none.
std::optional<RWare> WareById(int id);
