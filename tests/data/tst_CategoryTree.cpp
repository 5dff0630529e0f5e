/*
 * Tests the category and district trees: TTreeSet::Renumber and BuildTree on in-memory lists, and
 * SaveTree against a created database. A tree is a flat list in pre-order where each entry names
 * its parent by list index, with -1 for the top. Renumber assigns SlfId in list order, PrtId from
 * the parent, and a Code made of the path's positions, each ending in a dot. It returns -1, or the
 * index of a blank-named node. SaveTree writes those numbers, deletes stored nodes missing from
 * the list and clears references to them; when it fails, the stored rows, the references and the
 * new entries' ids are left as they were.
 */
#include "core/Errors.h"
#include "data/DatabaseCreator.h"
#include "data/TWareCataSet.h"
#include "data/TWareSet.h"
#include "support/DbTest.h"

#include <QSqlQuery>

namespace {

// Makes an unsaved node with Id 0 and no code. The parent is another entry's list index, or -1 for
// the top level.
TTreeEntry Node(const QString& name, int parent = -1) { return {RWareCata{0, {}, name}, parent}; }

// Returns the first column of the first row, or a null QVariant when there are no rows.
QVariant Scalar(const QString& sql, const TDBParameters& params = {}) {
    QSqlQuery q = Database.OpenQuery(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

// "name code slfid prtid" of every stored row, in SlfId order.
QStringList Stored(const QString& table) {
    QStringList out;
    QSqlQuery q = Database.OpenQuery(QString("select Name, Code, SlfId, PrtId from %1 order by SlfId").arg(table));
    while (q.next())
        out << QString("%1 %2 %3 %4").arg(q.value(0).toString(), q.value(1).toString()).arg(q.value(2).toInt()).arg(
                   q.value(3).toInt());
    return out;
}

} // namespace

// List positions give SlfId 1 to 4. C's code 1.2.3. repeats the positions of A, B and C on its
// path, and D, back at the top, gets 4. with PrtId 0.
TEST(CategoryTreeNumbering, CodesRepeatThePreOrderPositionsOnThePath) {
    QList<TTreeEntry> tree{Node("A"), Node("B", 0), Node("C", 1), Node("D")};
    EXPECT_EQ(TTreeSet::Renumber(tree), -1);
    QStringList codes;
    for (const TTreeEntry& n : tree) codes << QString("%1:%2:%3").arg(n.Data.Code).arg(n.Data.SlfId).arg(n.Data.PrtId);
    EXPECT_EQ(codes, (QStringList{"1.:1:0", "1.2.:2:1", "1.2.3.:3:2", "4.:4:0"}));
}

// A name of only spaces counts as blank, so Renumber returns that node's index, 1.
TEST(CategoryTreeNumbering, ABlankNameStopsAtThatNode) {
    QList<TTreeEntry> tree{Node("A"), Node("   ", 0), Node("C")};
    EXPECT_EQ(TTreeSet::Renumber(tree), 1);
}

// The row with an empty name is dropped, and the row whose PrtId 9 matches no row goes to the top.
// Parent values are positions in the built list, so C, listed after the orphan, points at B at
// index 1.
TEST(CategoryTreeBuilding, RowsWithoutAParentGoToTheTopAndBlankNamesAreLeftOut) {
    const QList<RWareCata> rows{{1, "1.", "A", {}, 1, 0},  {2, "1.2.", "B", {}, 2, 1}, {3, "", "", {}, 3, 0},
                                {4, "9.4.", "orphan", {}, 4, 9}, {5, "1.2.5.", "C", {}, 5, 2}};
    const QList<TTreeEntry> tree = TTreeSet::BuildTree(rows);
    ASSERT_EQ(tree.size(), 4);
    QStringList shape;
    for (const TTreeEntry& n : tree) shape << QString("%1<%2").arg(n.Data.Name).arg(n.Parent);
    EXPECT_EQ(shape, (QStringList{"A<-1", "B<0", "orphan<-1", "C<1"}));
}

class CategoryTreeTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        CreateDatabase(Database);
    }
    // Returns the Id that Save filled into the record.
    int SaveWare(const QString& name, int classId) {
        TWareSet set;
        RWare w;
        w.Name = name;
        w.ClassId = classId;
        EXPECT_TRUE(set.Save(w));
        return w.Id;
    }
    QVariant ClassOf(int wareId) { return Scalar("select ClassId from ware where Id=:Id", {DBParam("Id", wareId)}); }
    // SaveTree expects a renumbered list, so the helper renumbers first and stops if a name is
    // blank.
    void Save(TTreeSet& set, QList<TTreeEntry>& tree) {
        ASSERT_EQ(TTreeSet::Renumber(tree), -1);
        set.SaveTree(tree);
    }
};
INSTANTIATE_DB_TEST(CategoryTreeTest);

// Moving D under A changes only its code and parent (4. to 1.4., PrtId 0 to 1). Its SlfId and
// database Id stay, so its goods keep their ClassId. Filtering goods by code 1. then finds both
// C's and D's goods.
TEST_P(CategoryTreeTest, SavingAReorderedTreeRewritesTheCodesAndKeepsTheGoods) {
    TWareCataSet set;
    QList<TTreeEntry> tree{Node("A"), Node("B", 0), Node("C", 1), Node("D")};
    Save(set, tree);
    EXPECT_EQ(Stored("wareclass"), (QStringList{"A 1. 1 0", "B 1.2. 2 1", "C 1.2.3. 3 2", "D 4. 4 0"}));
    for (const TTreeEntry& n : tree) EXPECT_GT(n.Data.Id, 0);
    const int inC = SaveWare("in C", tree[2].Data.Id);
    const int inD = SaveWare("in D", tree[3].Data.Id);

    // D dragged under A, after B.
    set.Load();
    QList<TTreeEntry> moved = TTreeSet::BuildTree(set.Rows());
    moved[3].Parent = 0;
    Save(set, moved);
    EXPECT_EQ(Stored("wareclass"), (QStringList{"A 1. 1 0", "B 1.2. 2 1", "C 1.2.3. 3 2", "D 1.4. 4 1"}));
    EXPECT_EQ(ClassOf(inC).toInt(), tree[2].Data.Id);
    EXPECT_EQ(ClassOf(inD).toInt(), tree[3].Data.Id);

    // The goods of D are now found under A.
    TWareSet goods;
    goods.Where().CataCodeFld->SetValue("1.");
    goods.Load();
    EXPECT_EQ(goods.RecordCount(), 2);
}

// After B and C are dropped, D becomes SlfId 2 and the new E under A gets 3 with code 1.3. E's
// database Id is 5, after the four used before. Goods of removed nodes get a null ClassId, while
// goods of kept nodes keep theirs.
TEST_P(CategoryTreeTest, RemovedNodesAreDeletedAndTheirGoodsLoseTheCategory) {
    TWareCataSet set;
    QList<TTreeEntry> tree{Node("A"), Node("B", 0), Node("C", 1), Node("D")};
    Save(set, tree);
    const int inB = SaveWare("in B", tree[1].Data.Id);
    const int inC = SaveWare("in C", tree[2].Data.Id);
    const int inA = SaveWare("in A", tree[0].Data.Id);

    QList<TTreeEntry> pruned{tree[0], tree[3]};
    pruned[1].Parent = -1;
    pruned << Node("E", 0); // a new node gets the next free id
    Save(set, pruned);
    EXPECT_EQ(Stored("wareclass"), (QStringList{"A 1. 1 0", "D 2. 2 0", "E 1.3. 3 1"}));
    EXPECT_EQ(pruned[2].Data.Id, 5);
    EXPECT_TRUE(ClassOf(inB).isNull());
    EXPECT_TRUE(ClassOf(inC).isNull());
    EXPECT_EQ(ClassOf(inA).toInt(), tree[0].Data.Id);
}

// The district tree behaves the same way: a customer in a removed district gets a null DistrictId.
// The set also supplies its own default name for new nodes and its own blank-name message.
TEST_P(CategoryTreeTest, DistrictsClearTheCustomersOfRemovedNodes) {
    TDistrictSet set;
    QList<TTreeEntry> tree{Node("华北"), Node("北京", 0)};
    Save(set, tree);
    Database.Execute("insert into client(Id, Name, DistrictId) values (1, 'C', :D)", {DBParam("D", tree[1].Data.Id)});
    QList<TTreeEntry> pruned{tree[0]};
    Save(set, pruned);
    EXPECT_TRUE(Scalar("select DistrictId from client").isNull());
    EXPECT_EQ(Stored("districts"), QStringList{"华北 1. 1 0"});
    EXPECT_EQ(set.NewNodeName(), "新的区域");
    EXPECT_EQ(set.BlankNameMessage(), "\r\n区域名称不能是空白,必须填写.");
}

// The entry with Id 77 matches no stored row, so its update reports no success, and SaveTree
// throws with that message. Afterwards B is still stored, its ware still points at it, and the new
// node's Id is still 0.
TEST_P(CategoryTreeTest, AFailedSaveChangesNothingAndKeepsTheNodesIds) {
    TWareCataSet set;
    QList<TTreeEntry> tree{Node("A"), Node("B")};
    Save(set, tree);
    const int inB = SaveWare("in B", tree[1].Data.Id);

    // B is dropped, a new node added, and a node that another workstation deleted meanwhile
    // makes the save fail at its update.
    QList<TTreeEntry> edited{tree[0], Node("new")};
    edited << TTreeEntry{RWareCata{77, {}, "gone"}, -1};
    ASSERT_EQ(TTreeSet::Renumber(edited), -1);
    try {
        set.SaveTree(edited);
        FAIL() << "the save should fail";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "保存失败, 没有返回成功值.");
    }
    EXPECT_EQ(edited[1].Data.Id, 0);
    EXPECT_EQ(Stored("wareclass"), (QStringList{"A 1. 1 0", "B 2. 2 0"}));
    EXPECT_EQ(ClassOf(inB).toInt(), tree[1].Data.Id);
}

// SharedWareCataSet loads from the database on first access, so it sees the node saved just
// before. Path holds the names along the path, here only A.
TEST_P(CategoryTreeTest, TheSharedCategorySetLoadsOnFirstUse) {
    TWareCataSet set;
    QList<TTreeEntry> tree{Node("A")};
    Save(set, tree);
    TWareCataSet& shared = SharedWareCataSet();
    ASSERT_EQ(shared.RecordCount(), 1);
    EXPECT_EQ(shared.AsData().Code, "1.");
    EXPECT_EQ(shared.AsData().Path, "A");
}
