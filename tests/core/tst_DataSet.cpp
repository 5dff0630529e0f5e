/*
 * Tests the in-memory data sets: field sizes, client-side sort and filter, Locate, Cancel, field
 * conversion, the aggregate and mirror helpers, the one-record TCustomWhere, and the TSetModel
 * item model. StockRows and HouseWhere add all their fields first and only then call CreateDataSet
 * or Start, the order the tests rely on. Column reads one field from every record that the current
 * sort and filter show, in display order, so whole columns can be compared.
 */
#include "core/Errors.h"
#include "core/TCustomWhere.h"
#include "core/TQyClientDataSet.h"
#include "core/TRecordSet.h"
#include "core/TSetModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A stock list as a calculation would build it.
class StockRows : public TQyClientDataSet {
public:
    StockRows() {
        HouseId = AddFieldDef<TIntegerField>("HouseId", "仓库", TFieldType::Integer);
        WareId = AddFieldDef<TIntegerField>("WareId", "货品", TFieldType::Integer);
        Name = AddFieldDef<TWideStringField>("Name", "品名", TFieldType::WideString, true, 60);
        Code = AddFieldDef<TStringField>("Code", "货号", TFieldType::String, true, 20);
        StockQty = AddFieldDef<TFloatField>("StockQty", "数量", TFieldType::Float);
        Amount = AddFieldDef<TCurrencyField>("Amount", "金额", TFieldType::Float);
        CreateDataSet();
    }
    // The values are listed in the order of the AddFieldDef calls, because AppendRecord takes them
    // by position.
    void Add(int house, int ware, const QString& name, const QString& code, double qty, double amount) {
        DataSet()->AppendRecord({house, ware, name, code, qty, amount});
    }
    TField *HouseId, *WareId, *Name, *Code, *StockQty, *Amount;
};

// Reads by row and field index through CellValue instead of moving the cursor.
QStringList Column(TDataSet* ds, const QString& field) {
    QStringList out;
    for (int r = 0; r < ds->RecordCount(); ++r) out << ds->CellValue(r, ds->FieldByName(field)->Index()).toString();
    return out;
}

} // namespace

// A String field that asks for 300 characters gets a field Size of 140, while its FieldDef keeps
// 300; sizes of 20 and 21 stay as given.
TEST(AddFieldDef, SizeRules) {
    TQyClientDataSet set;
    auto* small = set.AddFieldDef<TStringField>("A", "", TFieldType::String, true, 20);
    auto* just = set.AddFieldDef<TStringField>("B", "", TFieldType::String, true, 21);
    auto* big = set.AddFieldDef<TStringField>("C", "", TFieldType::String, true, 300);
    EXPECT_EQ(small->Size(), 20);
    EXPECT_EQ(just->Size(), 21);
    EXPECT_EQ(big->Size(), 140);
    EXPECT_EQ(set.DataSet()->FieldDefs.last().Size, 300);
}

// Size -1 keeps the class default of 20, while 0 is taken as it stands. False as the visibility
// argument hides the field.
TEST(AddField, SizeMinusOneKeepsTheClassDefault) {
    TRecordSet set;
    EXPECT_EQ(set.AddField<TStringField>("A", "a", true, -1)->Size(), 20);
    EXPECT_EQ(set.AddField<TStringField>("B", "b", true, 0)->Size(), 0);
    EXPECT_EQ(set.AddField<TStringField>("C", "c", false)->Visible, false);
}

TEST(DataSet, SortIsStableAndReadsDescPerColumn) {
    StockRows s;
    s.Add(1, 1, "布", "B2", 1, 0);
    s.Add(1, 2, "纱", "A1", 1, 0);
    s.Add(1, 3, "布", "A9", 1, 0);
    s.Add(1, 4, "纱", "A1", 2, 0);
    // Both 纱 rows (wares 2 and 4) come first. They tie on code A1, so stored order keeps 2 before
    // 4. The 布 rows then follow by code: A9 (ware 3) before B2 (ware 1).
    s.DataSet()->SetSort("Name DESC, Code");
    EXPECT_EQ(Column(s.DataSet(), "WareId"), (QStringList{"2", "4", "3", "1"}));
    s.DataSet()->SetSort("");
    EXPECT_EQ(Column(s.DataSet(), "WareId"), (QStringList{"1", "2", "3", "4"}));
}

TEST(DataSet, FilterExpressions) {
    StockRows s;
    s.Add(3, 7, "棉布", "C1", 5, 10);
    s.Add(3, 8, "麻布", "C2", 0, 0);
    s.Add(4, 7, "棉纱", "C3", -2, 4);
    // The appended blank row has every field null. It matches only 'Code is null', where its Code
    // reads as '', and is left out by every comparison, including 'not (...) or ...'.
    s.DataSet()->Append(); // a row with nulls
    s.DataSet()->Post();
    struct Case {
        const char* filter;
        QStringList codes;
    } cases[] = {
        {"HouseId=3 and WareId=7", {"C1"}},
        {"StockQty <> 0", {"C1", "C3"}},
        {"Name like '棉%'", {"C1", "C3"}},
        {"not (HouseId = 3) or Amount >= 10", {"C1", "C3"}},
        {"Code is null", {""}},
        {"[Code] = 'C2'", {"C2"}},
        {"StockQty < -1.5", {"C3"}},
    };
    for (const Case& c : cases) {
        s.DataSet()->SetFilter(c.filter);
        EXPECT_EQ(Column(s.DataSet(), "Code"), c.codes) << c.filter;
    }
    s.DataSet()->SetFilter("");
    EXPECT_EQ(s.RecordCount(), 4);
    // An unknown field or an unfinished expression throws, and the empty filter already in force
    // stays in place.
    EXPECT_THROW(s.DataSet()->SetFilter("NoSuchField = 1"), EDatabaseError);
    EXPECT_THROW(s.DataSet()->SetFilter("HouseId = "), EDatabaseError);
    EXPECT_EQ(s.RecordCount(), 4); // a bad filter leaves the old one
}

TEST(DataSet, LocateByOneOrSeveralFields) {
    StockRows s;
    s.Add(1, 7, "a", "X", 0, 0);
    s.Add(2, 7, "b", "Y", 0, 0);
    // Several fields are named with ';' and matched in that order against the list of values.
    EXPECT_TRUE(s.DataSet()->Locate("HouseId;WareId", QVariantList{2, 7}));
    EXPECT_EQ(s.Code->AsString(), "Y");
    // The case-insensitive 'x' finds the first row's 'X' and moves the cursor there. The failed
    // Locate that follows leaves the cursor where it was.
    EXPECT_TRUE(s.DataSet()->Locate("Code", "x", int(TLocateOption::CaseInsensitive)));
    EXPECT_EQ(s.DataSet()->RecNo(), 0);
    EXPECT_FALSE(s.DataSet()->Locate("Code", "Z"));
    EXPECT_EQ(s.DataSet()->RecNo(), 0);
}

// Cancel brings back the edited value and drops the appended row. With no edit open, SetValue
// throws.
TEST(DataSet, CancelUndoesAnInsertOrAnEdit) {
    StockRows s;
    s.Add(1, 1, "a", "X", 1, 1);
    s.DataSet()->Edit();
    s.Name->SetValue("changed");
    s.DataSet()->Cancel();
    EXPECT_EQ(s.Name->AsString(), "a");
    s.DataSet()->Append();
    s.Name->SetValue("new");
    s.DataSet()->Cancel();
    EXPECT_EQ(s.RecordCount(), 1);
    EXPECT_THROW(s.Name->SetValue("not editing"), EDatabaseError);
}

// Text is parsed for number fields and numbers become text for string fields, while text that
// cannot be parsed throws. The currency field shows two decimals with thousands separators.
TEST(DataSet, FieldsConvertWhatTheyAreGiven) {
    StockRows s;
    s.DataSet()->Append();
    s.HouseId->SetValue("12");
    s.StockQty->SetValue("1.25");
    s.Code->SetValue(3.5);
    EXPECT_EQ(s.HouseId->AsInteger(), 12);
    EXPECT_DOUBLE_EQ(s.StockQty->AsFloat(), 1.25);
    EXPECT_EQ(s.Code->AsString(), "3.5");
    EXPECT_THROW(s.StockQty->SetValue("abc"), EDatabaseError);
    s.Amount->SetValue(1234.5);
    EXPECT_EQ(s.Amount->DisplayText(), "1,234.50");
    s.DataSet()->Post();
}

// The sum over no rows is 0, and after summing the cursor is back on record 1.
TEST(Sets, SumOfAnEmptySetIsZeroAndTheCursorStays) {
    StockRows s;
    EXPECT_EQ(s.SumOf(s.Amount), 0);
    s.Add(1, 1, "a", "X", 1, 1.1);
    s.Add(1, 2, "b", "Y", 1, 2.2);
    s.DataSet()->SetRecNo(1);
    EXPECT_NEAR(s.SumOf(s.Amount), 3.3, 1e-9);
    EXPECT_EQ(s.DataSet()->RecNo(), 1);
}

// The Mirror calls find rows by one field's value, and MirrorUpdate and MirrorDelete return false
// when no row has that value. DeleteAll and DeleteCurrent on an empty set do nothing and throw
// nothing.
TEST(Sets, JoinValuesAndDeleteAllTouchOnlyTheLocalCopy) {
    TRecordSet set;
    auto* code = set.AddField<TStringField>("Code", "货号");
    EXPECT_EQ(set.JoinValues(code, ","), "");
    set.MirrorInsert({{"Code", "A"}});
    EXPECT_EQ(set.JoinValues(code, ","), "A");
    set.MirrorInsert({{"Code", "B"}});
    set.MirrorInsert({{"Code", "C"}});
    EXPECT_EQ(set.JoinValues(code, ", "), "A, B, C");
    EXPECT_TRUE(set.MirrorUpdate("Code", "B", {{"Code", "B2"}}));
    EXPECT_FALSE(set.MirrorUpdate("Code", "Nope", {{"Code", "X"}}));
    EXPECT_TRUE(set.MirrorDelete("Code", "A"));
    EXPECT_EQ(set.JoinValues(code, ","), "B2,C");
    set.DeleteAll();
    EXPECT_EQ(set.RecordCount(), 0);
    set.DeleteAll();
    set.DeleteCurrent();
    EXPECT_EQ(set.RecordCount(), 0);
}

namespace {
class HouseWhere : public TCustomWhere {
public:
    HouseWhere() {
        HouseId = AddFieldDef<TIntegerField>("HouseId", "仓库", TFieldType::Integer);
        BizDate1 = AddFieldDef<TDateTimeField>("BizDate1", "起始日期", TFieldType::DateTime);
        // Start must come after the fields are defined. It leaves a single record in Insert state.
        Start();
    }
    TField *HouseId, *BizDate1;
};
} // namespace

TEST(CustomWhere, IsOneRecordReadyForTypingAndResetEmptiesIt) {
    HouseWhere w;
    EXPECT_EQ(w.DataSet()->State(), TDataSetState::Insert);
    w.HouseId->SetValue(3);
    w.BizDate1->SetValue(QDate(2013, 1, 1));
    EXPECT_EQ(w.HouseId->AsInteger(), 3);
    // Reset clears the values but keeps the one record in Insert state, so the fields can be typed
    // into again without an Append.
    w.Reset();
    EXPECT_EQ(w.RecordCount(), 1);
    EXPECT_TRUE(w.HouseId->IsNull());
    EXPECT_EQ(w.DataSet()->State(), TDataSetState::Insert);
}

TEST(SetModel, ShowsVisibleFieldsFormattedAndFollowsChanges) {
    StockRows s;
    // With WareId hidden, six fields give five columns, so ColumnOf is used to find a field's
    // column rather than its field index.
    s.WareId->Visible = false;
    TSetModel model(s.DataSet());
    EXPECT_EQ(model.columnCount(), 5);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "仓库");
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    s.Add(1, 1, "a", "X", 1, 98765.4);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(inserted.count(), 1);
    const int amount = model.ColumnOf(s.Amount);
    EXPECT_EQ(model.data(model.index(0, amount)).toString(), "98,765.40");
    EXPECT_EQ(model.data(model.index(0, amount), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
              Qt::AlignRight);
    // Once editable, the model writes text into the field. It returns false for text that the
    // currency field cannot parse.
    model.SetEditable(true);
    EXPECT_TRUE(model.setData(model.index(0, model.ColumnOf(s.Name)), "edited"));
    EXPECT_EQ(s.Name->AsString(), "edited");
    EXPECT_FALSE(model.setData(model.index(0, amount), "not a number"));
    s.DataSet()->Delete();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(removed.count(), 1);
}
