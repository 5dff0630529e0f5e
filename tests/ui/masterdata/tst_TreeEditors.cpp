// The category and district editors and the category tree with its special nodes.

#include "core/Errors.h"
#include "core/TKeyValue.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "data/TWareSet.h"
#include "support/DbTest.h"
#include "ui/masterdata/TDistrictEditFrm.h"
#include "ui/masterdata/TMoveWareFrm.h"
#include "ui/masterdata/TTreePickFrm.h"
#include "ui/masterdata/TWareCataEditFrm.h"
#include "ui/masterdata/TWarecataTree.h"
#include "ui/base/TqyEdit.h"

#include <QDir>
#include <QLineEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Returns the first column of the first row, or a null QVariant when the query yields no row, so a
// test can use isNull() to see a cleared column or a missing record.
QVariant Scalar(const QString& sql) {
    QSqlQuery q = Database.OpenQuery(sql);
    return q.next() ? q.value(0) : QVariant();
}

// Lists each stored category as "Name Code" in SlfId order. After SaveABC this reads "A 1.", "B
// 1.2.", "C 3.": B's code is A's code followed by its own number.
QStringList StoredCategories() {
    QStringList out;
    QSqlQuery q = Database.OpenQuery("select Name, Code from wareclass order by SlfId");
    while (q.next()) out << q.value(0).toString() + " " + q.value(1).toString();
    return out;
}

// Item texts of a tree, indented by depth.
QStringList Shape(QTreeWidget& tree) {
    QStringList out;
    // QTreeWidgetItemIterator walks in pre-order, so each parent comes before its children. Depth
    // is counted by climbing parents, and each level adds two spaces, so a grandchild C reads "
    // C".
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++depth;
        out << QString(depth * 2, u' ') + (*it)->text(0);
    }
    return out;
}

} // namespace

class TreeEditorTest : public DbTest {
protected:
    // When the base fixture skips this engine, no schema is built. Operator "sa" is loaded only
    // after the schema exists. The right-14 test then overwrites LoginId and Rights to remove that
    // right.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        CreateDatabase(Database);
        Operator.Load("sa");
    }
    // The operator is cleared before the base teardown, so no login carries over into the next
    // test.
    void TearDown() override {
        Operator.Clear();
        DbTest::TearDown();
    }
    // A(B), C saved through an editor.
    void SaveABC() {
        // Each editor starts from the categories already stored. With an empty table, the first
        // Add makes a root, and that new node stays selected.
        TWareCataEditFrm frm;
        frm.AddBtn->click();
        frm.NameEdit->setText("A");
        frm.AddBtn->click(); // below the selected A
        frm.NameEdit->setText("B");
        // Both the current item and the selection are cleared so that the third Add makes a
        // top-level node instead of a child of B.
        frm.Tree()->setCurrentItem(nullptr);
        frm.Tree()->clearSelection();
        frm.AddBtn->click();
        frm.NameEdit->setText("C");
        frm.NoteEdit->setText("note of C");
        // accept() writes all pending nodes in one save. That is why Saved() and the Accepted
        // result are both checked.
        frm.accept();
        ASSERT_TRUE(frm.Saved());
        ASSERT_EQ(frm.result(), QDialog::Accepted);
    }
};
INSTANTIATE_TEST_SUITE_P(SQLite, TreeEditorTest, ::testing::Values(TEngine::SQLite), EngineName);

TEST_P(TreeEditorTest, AddedAndRenamedNodesAreSavedWithTheirCodesOnConfirm) {
    SaveABC();
    // The codes follow the tree: B below A gets "1.2.", and C at the top level gets "3.".
    EXPECT_EQ(StoredCategories(), (QStringList{"A 1.", "B 1.2.", "C 3."}));
    EXPECT_EQ(Scalar("select [Note] from wareclass where Name='C'").toString(), "note of C");

    // A new editor rebuilds its tree from the table, so this checks that the parent links were
    // stored.
    TWareCataEditFrm again;
    EXPECT_EQ(Shape(*again.Tree()), (QStringList{"A", "  B", "C"}));
    again.Tree()->SelectByCode("1.2.");
    // PathLbl gives each ancestor and then the node, each followed by a backslash.
    EXPECT_EQ(again.PathLbl->text(), "A\\B\\");
    EXPECT_EQ(again.NameEdit->text(), "B");
    again.accept(); // nothing changed: closes without saving
    EXPECT_FALSE(again.Saved());
    EXPECT_EQ(again.result(), QDialog::Accepted);
}

TEST_P(TreeEditorTest, ABlankNameKeepsTheWindowOpenWithThatNodeSelected) {
    SaveABC();
    TWareCataEditFrm frm;
    frm.Tree()->SelectByCode("1.2.");
    frm.NameEdit->setText("   ");
    // Moving the selection away does not drop the blank edit. The accept below returns to B
    // ("1.2.") rather than C.
    frm.Tree()->SelectByCode("3.");
    // The window is shown so that isVisible() can tell that accept() kept it open.
    frm.show();
    frm.accept();
    EXPECT_TRUE(frm.isVisible());
    EXPECT_FALSE(frm.Saved());
    EXPECT_EQ(frm.Tree()->SelectedRecord().Code, "1.2.");
    EXPECT_EQ(messages.Last(), "\r\n分类名称不能是空白,必须填写.");
    EXPECT_EQ(StoredCategories(), (QStringList{"A 1.", "B 1.2.", "C 3."}));
    frm.reject();
}

TEST_P(TreeEditorTest, DeletingANodeWithChildrenAsksAndRemovesTheWholeBranchAtSave) {
    SaveABC();
    // ClassId 2 is B's SlfId. This ware lets the save show what happens to goods in a deleted
    // branch.
    Database.Execute("insert into ware(Id, Name, ClassId, CostId) values (1, 'in B', 2, 0)");
    TWareCataEditFrm frm;
    frm.Tree()->SelectByCode("1.");
    // The queued Cancel answers the confirmation, so the first click leaves all three nodes in
    // place.
    messages.answers << TMsgResult::Cancel;
    frm.DeleteBtn->click();
    EXPECT_EQ(messages.Last(), "\r\n确定要删除 A 及其以下所有子项吗?");
    EXPECT_EQ(Shape(*frm.Tree()).size(), 3);

    // With no answer queued, the second click goes through and removes A together with B.
    frm.DeleteBtn->click();
    EXPECT_EQ(Shape(*frm.Tree()), QStringList{"C"});
    EXPECT_EQ(StoredCategories().size(), 3); // only the save changes the database
    frm.Tree()->SelectByCode("3.");
    EXPECT_TRUE(frm.DeleteBtn->isEnabled());
    frm.accept();
    // After the save, C is the only row and is stored as "1.". The ware's ClassId is null because
    // its category went with the branch.
    EXPECT_EQ(StoredCategories(), QStringList{"C 1."});
    EXPECT_TRUE(Scalar("select ClassId from ware").isNull());
}

TEST_P(TreeEditorTest, DropsAreRefusedOnTheNodeItsParentAndItsDescendants) {
    SaveABC();
    TWareCataEditFrm frm;
    TMasterTree& tree = *frm.Tree();
    tree.SelectByCode("1.");
    auto* a = tree.SelectedItem();
    tree.SelectByCode("1.2.");
    auto* b = tree.SelectedItem();
    tree.SelectByCode("3.");
    auto* c = tree.SelectedItem();
    // Three cases are refused: a node onto itself, A onto its child B, and B onto its own parent
    // A.
    EXPECT_FALSE(tree.MoveNode(a, a));
    EXPECT_FALSE(tree.MoveNode(a, b));
    EXPECT_FALSE(tree.MoveNode(b, a));
    EXPECT_TRUE(tree.MoveNode(c, b));
    EXPECT_EQ(Shape(tree), (QStringList{"A", "  B", "    C"}));
    // A null target moves B to the top level, and C goes with it as B's child.
    EXPECT_TRUE(tree.MoveNode(b, nullptr));
    EXPECT_EQ(Shape(tree), (QStringList{"A", "B", "  C"}));
    // The test raises NodeMoved itself. The form then counts itself modified, so accept() saves B
    // as "2." and C below it as "2.3.".
    Q_EMIT tree.NodeMoved();
    EXPECT_TRUE(frm.Modified());
    frm.accept();
    EXPECT_EQ(StoredCategories(), (QStringList{"A 1.", "B 2.", "C 2.3."}));
}

TEST_P(TreeEditorTest, TheNodeSelectedAtCloseIsSelectedAtTheNextOpening) {
    SaveABC();
    {
        // The district editor reads the same remembered key but finds no district with it. It
        // therefore selects nothing (Id -1) and disables editing and deleting.
        TDistrictEditFrm districts; // shares the remembered node, but has none
        EXPECT_EQ(districts.Tree()->SelectedRecord().Id, -1);
        EXPECT_FALSE(districts.EditPanel->isEnabled());
        EXPECT_FALSE(districts.DeleteBtn->isEnabled());
    }
    {
        TWareCataEditFrm frm;
        frm.Tree()->SelectByCode("1.2.");
        // Closing with reject still stores the selection; the stored value 2 is B's id.
        frm.reject();
    }
    EXPECT_EQ(TKeyValue::GetVint(0, 0), 2);
    TWareCataEditFrm frm;
    EXPECT_EQ(frm.Tree()->SelectedRecord().Name, "B");
}

TEST_P(TreeEditorTest, CategoryEditorNeedsRight14) {
    // Rights ",9," lack 14. Execute() reports the right's number in a message and then throws
    // EAbort.
    Operator.LoginId = "clerk";
    Operator.Rights = ",9,";
    EXPECT_THROW(TWareCataEditFrm::Execute(), EAbort);
    EXPECT_TRUE(messages.Last().contains("(14)"));
}

TEST_P(TreeEditorTest, SpecialNodesHoldTheCategoriesAndOrphansGoBelowClassified) {
    SaveABC();
    // The orphan's PrtId 8 names no stored category, so it has no parent in the tree.
    Database.Execute("insert into wareclass(Id, Code, Name, SlfId, PrtId) values (9, '8.9.', 'orphan', 9, 8)");
    TWarecataTree tree;
    tree.LoadWithSpecialNodes();
    // With special nodes, the stored roots and the orphan sit under the classified node. The
    // unclassified node comes last under the all node.
    EXPECT_EQ(Shape(tree), (QStringList{"全部", "  已分类", "    A", "      B", "    C", "    orphan", "  未分类"}));
    // A fresh load selects the all node, whose record has no stored id (-1).
    EXPECT_EQ(tree.SelectedRecord().Code, CataCode::All);
    EXPECT_EQ(tree.SelectedRecord().Id, -1);
    ASSERT_TRUE(tree.SelectByCode("1.2."));
    EXPECT_EQ(TMasterTree::NodePath(tree.SelectedItem()), "全部\\已分类\\A\\B\\");
    // Reload() re-selects the node by the code that was selected before.
    tree.Reload();
    EXPECT_EQ(tree.SelectedRecord().Code, "1.2.");

    TWarecataTree plain;
    plain.LoadPlain();
    plain.SelectByCode("3.");
    EXPECT_EQ(TMasterTree::NodePath(plain.SelectedItem()), "C\\");
    // Without special nodes, the orphan goes to the end of the top level.
    EXPECT_EQ(Shape(plain).last(), "orphan");
}

TEST_P(TreeEditorTest, CategoryEditorOnTheDemonstrationFirmLooksRight) {
    DemoOptions demo;
    demo.endDate = QDate(2013, 12, 31);
    FillDemoData(Database, demo);
    TWareCataEditFrm frm;
    frm.Tree()->expandAll();
    // Selects the second node's code when there is one; otherwise SelectByCode receives an empty
    // string.
    frm.Tree()->SelectByCode(frm.Tree()->Nodes().value(1) ? frm.Tree()->Nodes()[1]->Data.Code : QString());
    frm.show();
    const QImage shot = frm.grab().toImage();
    EXPECT_GT(shot.width(), 300);
    QTemporaryDir temp;
    // The picture goes to TRADEBOOK_SCREENSHOT_DIR when that is set; otherwise it goes to a
    // temporary folder that is removed afterwards.
    const QString folder = qEnvironmentVariable("TRADEBOOK_SCREENSHOT_DIR", temp.path());
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(QDir(folder).filePath("TWareCataEditFrm.png")));
    frm.reject();
}

TEST_P(TreeEditorTest, PickWindowHandsTheSelectionToTheCallbackAndClosesWhenTaken) {
    SaveABC();
    QStringList offered;
    bool take = false;
    // The callback records each offered record and returns take. The window closes only when the
    // callback returns true.
    std::unique_ptr<TTreePickFrm> frm(TTreePickFrm::ForCategories("1.2.", true, [&](const RWareCata& r) {
        offered << r.Name;
        return take;
    }));
    EXPECT_EQ(frm->Tree()->SelectedRecord().Name, "B");
    frm->show();
    frm->accept();
    EXPECT_TRUE(frm->isVisible()); // refused by the callback
    // A double click on a node with children does not pick; on a leaf it does.
    frm->Tree()->SelectByCode("1.");
    Q_EMIT frm->Tree()->itemDoubleClicked(frm->Tree()->SelectedItem(), 0);
    take = true;
    // "sys-nulled" selects the unclassified node. It is a leaf, so with take true the double click
    // picks it and closes the window as Accepted.
    frm->Tree()->SelectByCode("sys-nulled");
    Q_EMIT frm->Tree()->itemDoubleClicked(frm->Tree()->SelectedItem(), 0);
    // A is never offered, because a double click on a node with children does not pick.
    EXPECT_EQ(offered, (QStringList{"B", "未分类"}));
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(frm->result(), QDialog::Accepted);
}

TEST_P(TreeEditorTest, MovingGoodsBetweenTheSameCategoryIsRefused) {
    SaveABC();
    QList<std::pair<int, int>> moves;
    // The callback receives the source and target category ids of each confirmed move.
    TMoveWareFrm frm([&](int from, int to) { moves << std::pair{from, to}; });
    frm.SetFrom(RWareCata{1, "1.", "A"});
    frm.SetTo(RWareCata{1, "1.", "A"});
    // Identical source and target are refused with a message, and the callback is not called.
    frm.accept();
    EXPECT_EQ(messages.Last(), "\r\n两个分类相同, 请重新指定.\t");
    EXPECT_TRUE(moves.isEmpty());
    frm.SetTo(RWareCata{3, "3.", "C"});
    EXPECT_EQ(frm.ToEdit->text(), "C");
    frm.accept();
    // The confirmed move passes the ids of A and C, 1 and 3.
    EXPECT_EQ(moves, (QList<std::pair<int, int>>{{1, 3}}));
}
