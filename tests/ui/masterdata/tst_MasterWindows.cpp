// The master-data list windows and their editors, driven as a user would: open a list, add
// and edit through the editor, filter by the tree and the search row.

#include "ui/support/MasterDataFixture.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "data/TMasterLists.h"
#include "data/TWareSet.h"
#include "ui/masterdata/MasterEditors.h"
#include "ui/masterdata/TClientEditorFrm.h"
#include "ui/masterdata/TClientListFrm.h"
#include "ui/masterdata/TDistTree.h"
#include "ui/base/TEdit.h"
#include "ui/masterdata/TEmpListFrm.h"
#include "ui/masterdata/THouseEditorFrm.h"
#include "ui/masterdata/TInfoListFrm.h"
#include "ui/masterdata/TMoveWareFrm.h"
#include "ui/masterdata/TSupplierListFrm.h"
#include "ui/masterdata/TWareEditorFrm.h"
#include "ui/masterdata/TWareListFrm.h"
#include "ui/masterdata/TWarecataTree.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/base/TqyEdit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QPointer>
#include <QTest>
#include <QDateTime>
#include <QTimer>

namespace {

// Types a name into the modal editor and confirms it.
void ConfirmWithName(const QString& name) {
    // The handler is registered for the next modal dialog. If accept leaves the editor visible,
    // the save was refused, and reject closes it so the blocking exec returns.
    WhenModal([name](QDialog* editor) {
        editor->findChild<QLineEdit*>("NameEdit")->setText(name);
        editor->accept();
        if (editor->isVisible()) editor->reject(); // a refused save must not hang the test
    });
}

// Collects one field of every row as strings, in row order; the field is expected to exist.
QStringList Column(TDataSet* ds, const QString& field) {
    QStringList out;
    for (int row = 0; row < ds->RecordCount(); ++row)
        out << ds->CellValue(row, ds->FieldByName(field)->Index()).toString();
    return out;
}

// Inserts a root tree node (SlfId equal to its Id, PrtId 0). The table and id are spliced into the
// SQL text, while code and name are bound as parameters.
void AddTreeRow(const QString& table, int id, const QString& code, const QString& name) {
    Database.Execute(QStringLiteral("insert into %1(Id,Code,Name,SlfId,PrtId) values(%2,:Code,:Name,%2,0)")
                         .arg(table)
                         .arg(id),
                     {DBParam("Code", code), DBParam("Name", name)});
}

} // namespace

class MasterWindowTest : public MasterDataTest {};
INSTANTIATE_TEST_SUITE_P(SQLite, MasterWindowTest, ::testing::Values(TEngine::SQLite), EngineName);

// One small list: the table checked by SQL, the function that opens its window, and the expected
// window title.
struct InfoListCase {
    const char* table;
    TInfoListFrm* (*open)(QWidget*);
    const char* caption;
};

TEST_P(MasterWindowTest, EverySmallListAddsAndEditsThroughItsEditor) {
    const InfoListCase cases[] = {
        {"warehouse", &TInfoListFrm::ShowHouses, "仓库或店铺"},
        {"bizhong", &TInfoListFrm::ShowBizhongs, "币种"},
        {"sizes", &TInfoListFrm::ShowSizes, "尺码"},
        {"fn_bank", &TInfoListFrm::ShowBanks, "现金银行"},
        {"fn_shouldin_item", &TInfoListFrm::ShowShldinItems, "应收项目"},
        {"fn_shouldout_item", &TInfoListFrm::ShowShldoutItems, "应付项目"},
        {"fn_income_item", &TInfoListFrm::ShowIncomeItems, "其他收入项目"},
        {"fn_outlay_item", &TInfoListFrm::ShowOutlayItems, "其他支出项目"},
    };
    for (const InfoListCase& c : cases) {
        SCOPED_TRACE(c.caption);
        std::unique_ptr<TInfoListFrm> frm(c.open(nullptr));
        EXPECT_EQ(frm->windowTitle(), c.caption);
        const int before = frm->List()->ListDataSet()->RecordCount();
        // The handler has to be set before trigger, because trigger opens the modal editor and
        // blocks until it closes.
        ConfirmWithName("新的一项");
        frm->AddAction1->trigger();
        TDataSet* ds = frm->List()->ListDataSet();
        ASSERT_EQ(ds->RecordCount(), before + 1);
        EXPECT_EQ(
            Scalar(QStringLiteral("select count(*) from %1 where Name='新的一项'").arg(c.table)).toInt(), 1);

        // Making the new row current is what makes EditAction1 open that row in the editor.
        ds->Locate("Name", "新的一项");
        ConfirmWithName("改过的一项");
        frm->EditAction1->trigger();
        EXPECT_TRUE(Column(ds, "Name").contains("改过的一项"));
        EXPECT_EQ(
            Scalar(QStringLiteral("select count(*) from %1 where Name='改过的一项'").arg(c.table)).toInt(),
            1);
        // The total count is still before+1, so the edit updated the row instead of inserting a
        // second one.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from %1").arg(c.table)).toInt(), before + 1);
    }
    // Across all eight lists, no message box may have been raised.
    EXPECT_TRUE(messages.boxes.isEmpty()) << messages.Last().toStdString();
}

// Each editor is built with a save callback that only records a call; an empty name must show that
// editor's own message, never reach the callback, and leave the dialog not accepted.
TEST_P(MasterWindowTest, EditorsRefuseAnEmptyNameWithTheirOwnMessage) {
    struct Case {
        std::function<TRecordEditorFrm*(std::function<void()> saved)> make;
        QString message;
    };
    const Case cases[] = {
        {[](auto saved) {
             return new THouseEditorFrm({}, [saved](RHouse&) {
                 saved();
                 return true;
             });
         },
         "\r\n名称 必须填写.\t"},
        {[](auto saved) {
             return new TClientEditorFrm({}, [saved](RClient&) {
                 saved();
                 return true;
             });
         },
         "\r\n名称不能为空\t"},
        {[](auto saved) {
             return new TWareEditorFrm({}, [saved](RWare&) {
                 saved();
                 return true;
             });
         },
         "品名必须填写"},
    };
    for (const Case& c : cases) {
        bool saved = false;
        std::unique_ptr<TRecordEditorFrm> editor(c.make([&saved] { saved = true; }));
        // Clearing first means Last() is the message this editor raised.
        messages.boxes.clear();
        editor->accept();
        EXPECT_FALSE(saved);
        EXPECT_EQ(messages.Last(), c.message);
        EXPECT_NE(editor->result(), QDialog::Accepted);
    }
}

TEST_P(MasterWindowTest, BlanksPassTheRequiredNameTest) {
    bool saved = false;
    THouseEditorFrm editor({}, [&saved](RHouse& r) {
        // The saved record must hold the two spaces unchanged, so the required-name check does not
        // trim and the value isn't trimmed on the way out either.
        saved = r.Name == "  ";
        return true;
    });
    editor.NameEdit->setText("  ");
    editor.accept();
    EXPECT_TRUE(saved);
}

TEST_P(MasterWindowTest, GoodsEditorStaysOpenOnANumberThatIsNotANumber) {
    bool saved = false;
    TWareEditorFrm editor({}, [&saved](RWare&) {
        saved = true;
        return true;
    });
    editor.NameBox->setCurrentText("螺丝");
    // Both an empty text and a lone "." are refused with a message that quotes the text; "2.5"
    // then saves.
    for (const QString& text : {QString(), QStringLiteral(".")}) {
        messages.boxes.clear();
        editor.InPriceEdit->setText(text);
        editor.accept();
        EXPECT_FALSE(saved);
        EXPECT_EQ(messages.Last(), QStringLiteral("\"%1\" 不是有效的数字.").arg(text));
    }
    editor.InPriceEdit->setText("2.5");
    editor.accept();
    EXPECT_TRUE(saved);
}

// Unset numbers show as "0" and set ones in their shortest form (12.5, not 12.50). The window
// title is the item's name, or the new-record title for an empty record.
TEST_P(MasterWindowTest, GoodsEditorShowsNullNumbersAsZeroAndOthersInTheShortestForm) {
    RWare r;
    r.Id = 3;
    r.Name = "螺丝";
    r.InPrice = 12.5;
    r.OutPrice = 0.1;
    TWareEditorFrm editor(r, [](RWare&) { return true; });
    EXPECT_EQ(editor.windowTitle(), "螺丝");
    EXPECT_EQ(editor.InPriceEdit->text(), "12.5");
    EXPECT_EQ(editor.OutPriceEdit->text(), "0.1");
    EXPECT_EQ(editor.MinQtyEdit->text(), "0");
    EXPECT_EQ(TWareEditorFrm({}, [](RWare&) { return true; }).windowTitle(), "新建");
}

TEST_P(MasterWindowTest, WarehouseEditorConfirmedAfterTheRightWasWithdrawnSavesNothing) {
    // The operator holds right 12 when the editor opens, and loses it before accept, so the right
    // is checked again at confirm time and the message names "(12)".
    Operator.Load("");
    Operator.LoginId = "li";
    Operator.Rights = ",12,";
    bool saved = false;
    THouseEditorFrm editor({}, [&saved](RHouse&) {
        saved = true;
        return true;
    });
    editor.NameEdit->setText("一号仓");
    Operator.Rights = ",";
    editor.accept();
    EXPECT_FALSE(saved);
    EXPECT_TRUE(messages.Last().contains("(12)")) << messages.Last().toStdString();
}

TEST_P(MasterWindowTest, GoodsAddedUnderASpecialNodeShowItsNameAndAreSavedWithoutCategory) {
    AddTreeRow("wareclass", 1, "01", "五金");
    TWareListFrm frm;
    // Under the "All" node, the editor shows that node's name as the category, but the goods are
    // stored with a null ClassId.
    ASSERT_TRUE(frm.Tree->SelectByCode(CataCode::All));
    WhenModal([](QDialog* dialog) {
        auto* editor = qobject_cast<TWareEditorFrm*>(dialog);
        EXPECT_EQ(editor->CataEdit->text(), "全部");
        editor->NameBox->setCurrentText("扳手");
        editor->accept();
    });
    frm.AddAction1->trigger();
    EXPECT_EQ(Scalar("select count(*) from ware where Name='扳手' and ClassId is null").toInt(), 1);

    ASSERT_TRUE(frm.Tree->SelectByCode("01"));
    WhenModal([](QDialog* dialog) {
        auto* editor = qobject_cast<TWareEditorFrm*>(dialog);
        EXPECT_EQ(editor->CataEdit->text(), "五金");
        editor->NameBox->setCurrentText("钳子");
        editor->accept();
    });
    frm.AddAction1->trigger();
    EXPECT_EQ(Scalar("select ClassId from ware where Name='钳子'").toInt(), 1);
    // The category filter is in force: only the item of "五金" is listed.
    EXPECT_EQ(Column(frm.Wares().DataSet(), "Name"), QStringList{"钳子"});
}

TEST_P(MasterWindowTest, GoodsSearchRowFiltersByTheChosenColumnAndEmptyingShowsAll) {
    AddTreeRow("wareclass", 1, "01", "五金");
    // Two items go under class 1 and one without a class; each Id is the current maximum plus one.
    for (const auto& [look, name, cls] : {std::tuple{"ab1", "甲", 1}, {"xb2", "乙", 1}, {"zz3", "丙", 0}})
        Database.Execute(
            "insert into ware(Id,ClassId,Name,LookId,CostId) values((select coalesce(max(Id),0)+1 from ware),"
            ":ClassId,:Name,:LookId,0)",
            {DBParam("ClassId", cls ? QVariant(cls) : QVariant()), DBParam("Name", name),
             DBParam("LookId", look)});
    TWareListFrm frm;
    TDataSet* ds = frm.Wares().DataSet();
    ASSERT_EQ(ds->RecordCount(), 3);
    // The "Nulled" node lists only goods whose ClassId is null.
    ASSERT_TRUE(frm.Tree->SelectByCode(CataCode::Nulled));
    EXPECT_EQ(Column(ds, "Name"), QStringList{"丙"});

    frm.SearchFieldBox->setCurrentIndex(frm.SearchFieldBox->findText("助查码"));
    // "b" in the look-up code column matches ab1 and xb2 but not zz3, even though the category
    // filter had shown only the item without a class.
    frm.SearchEdit->setText("b");
    QStringList found = Column(ds, "Name");
    found.sort();
    EXPECT_EQ(found, (QStringList{"乙", "甲"}));
    // A text containing a single quote matches nothing and leaves the list empty.
    frm.SearchEdit->setText("it's");
    EXPECT_TRUE(Column(ds, "Name").isEmpty());
    frm.SearchEdit->clear();
    // Clearing the search shows all three items again, dropping the tree filter as well.
    EXPECT_EQ(ds->RecordCount(), 3); // the category filter set before is gone too
}

TEST_P(MasterWindowTest, GoodsListSearchesByCodeToo) {
    for (const auto& [code, name] : {std::pair{"TB001", "甲"}, {"TB002", "乙"}, {"XY003", "丙"}})
        Database.Execute("insert into ware(Id,Code,Name,CostId) values((select coalesce(max(Id),0)+1 from ware),"
                         ":Code,:Name,0)",
                         {DBParam("Code", code), DBParam("Name", name)});
    TWareListFrm frm;
    const int byCode = frm.SearchFieldBox->findText("货号");
    ASSERT_GE(byCode, 0);
    frm.SearchFieldBox->setCurrentIndex(byCode);
    frm.SearchEdit->setText("TB");
    QStringList found = Column(frm.Wares().DataSet(), "Name");
    found.sort();
    EXPECT_EQ(found, (QStringList{"乙", "甲"}));
}

// The item is referenced by a purchase detail row, so the delete is refused. The refusal must be
// the list's own text, with no words from the database error.
TEST_P(MasterWindowTest, DeletingAUsedGoodsItemGivesTheListsOwnRefusalWithoutTheDatabaseText) {
    Database.Execute("insert into warehouse(Id,Name) values(1,'仓库')");
    Database.Execute("insert into ware(Id,Code,Name,CostId) values(1,'TB001','甲',0)");
    Database.Execute("insert into buy(Id,Code,BizDate,HouseId,TypeId,Billman,BillTime) "
                     "values(1,'CG1',:d,1,1,'sa',:d)",
                     {DBParam("d", QDateTime::currentDateTime())});
    Database.Execute("insert into buydl(dlId,MastId,WareId,Qty,Price,Price1) values(1,1,1,1,1,1)");
    TWareListFrm frm;
    frm.DeleteAction1->trigger();
    EXPECT_EQ(Scalar("select count(*) from ware").toInt(), 1);
    ASSERT_FALSE(messages.boxes.isEmpty());
    const QString refusal = messages.Last();
    EXPECT_TRUE(refusal.contains("不能删除该资料")) << refusal.toStdString();
    for (const char* detail : {"delete", "Ware", "FOREIGN", "foreign", "constraint"})
        EXPECT_FALSE(refusal.contains(QString::fromLatin1(detail))) << refusal.toStdString();
}

TEST_P(MasterWindowTest, GoodsCodeAlreadyGivenToAnotherItemIsRefused) {
    Database.Execute("insert into ware(Id,Code,Name,CostId) values(1,'TB001','甲',0)");
    TWareListFrm frm;
    WhenModal([](QDialog* editor) {
        // The code has a trailing space and is still taken as the existing "TB001". The refusal
        // names both the code and the item that owns it, and focus stays on the code edit.
        editor->findChild<QLineEdit*>("CodeEdit")->setText("TB001 ");
        editor->findChild<QComboBox*>("NameBox")->setCurrentText("乙");
        editor->findChild<QComboBox*>("CostBox")->setCurrentIndex(0);
        editor->accept();
        EXPECT_TRUE(editor->isVisible()); // refused: the editor stays open on the code
        EXPECT_EQ(editor->focusWidget(), editor->findChild<QLineEdit*>("CodeEdit"));
        editor->reject();
    });
    frm.AddAction1->trigger();
    EXPECT_EQ(Scalar("select count(*) from ware").toInt(), 1);
    ASSERT_FALSE(messages.boxes.isEmpty());
    EXPECT_TRUE(messages.Last().contains("TB001")) << messages.Last().toStdString();
    EXPECT_TRUE(messages.Last().contains("甲")) << messages.Last().toStdString();
    // An item keeps its own code when edited, and an empty code is no one's.
    EXPECT_TRUE(TWareSet::CodeOwner("TB001", 1).isEmpty());
    EXPECT_TRUE(TWareSet::CodeOwner("", 2).isEmpty());
}

TEST_P(MasterWindowTest, EscClosesListWindows) {
    // The full list window may delete itself on close, so QPointer guards the check. The small
    // list has WA_DeleteOnClose turned off so the unique_ptr keeps sole ownership.
    auto* full = new TSupplierListFrm;
    QPointer<QWidget> fullAlive(full);
    full->show();
    QApplication::setActiveWindow(full);
    QTest::keyClick(full->SearchEdit, Qt::Key_Escape);
    EXPECT_TRUE(fullAlive.isNull() || !fullAlive->isVisible());
    std::unique_ptr<TInfoListFrm> small(TInfoListFrm::ShowSizes(nullptr));
    small->setAttribute(Qt::WA_DeleteOnClose, false);
    QApplication::setActiveWindow(small.get());
    QTest::keyClick(small->SearchEdit, Qt::Key_Escape);
    EXPECT_FALSE(small->isVisible());
}

TEST_P(MasterWindowTest, DistrictTreeShowsTheDistrictAndEveryDistrictBelowIt) {
    AddTreeRow("districts", 1, "01", "华东");
    // Only one row exists at this point, so this update sets SlfId just for district 1.
    Database.Execute("update districts set SlfId=1");
    Database.Execute("insert into districts(Id,Code,Name,SlfId,PrtId) values(2,'0101','上海',2,1)");
    AddTreeRow("districts", 3, "02", "华南");
    Database.Execute("update districts set SlfId=3 where Id=3");
    // The clients are in district 1, its child 2, district 3, and one with no district.
    const QList<std::pair<QString, QVariant>> clients = {
        {"东方", 1}, {"浦江", 2}, {"南粤", 3}, {"无区", QVariant()}};
    int id = 0;
    for (const auto& [name, district] : clients)
        Database.Execute(
            QStringLiteral("insert into client(Id,Name,DistrictId) values(%1,:Name,:D)").arg(++id),
            {DBParam("Name", name), DBParam("D", district)});
    TClientListFrm frm;
    TDataSet* ds = frm.Clients().DataSet();
    ASSERT_EQ(ds->RecordCount(), 4);
    ASSERT_TRUE(frm.Tree->SelectByCode("01"));
    // Selecting "01" lists its own clients and those of "0101" below it, so there are two; "0101"
    // alone lists one.
    EXPECT_EQ(Column(ds, "Name").size(), 2);
    EXPECT_TRUE(Column(ds, "Name").contains("浦江"));
    ASSERT_TRUE(frm.Tree->SelectByCode("0101"));
    EXPECT_EQ(Column(ds, "Name"), QStringList{"浦江"});
    frm.Tree->setCurrentItem(nullptr);
    EXPECT_EQ(ds->RecordCount(), 4); // the customer without district shows only unfiltered

    ASSERT_TRUE(frm.Tree->SelectByCode("02"));
    WhenModal([](QDialog* dialog) {
        auto* editor = qobject_cast<TClientEditorFrm*>(dialog);
        EXPECT_EQ(editor->DistrictEdit->text(), "华南");
        editor->NameEdit->setText("羊城");
        editor->accept();
    });
    // A client added while "02" is selected gets that district's Id, 3.
    frm.AddAction1->trigger();
    EXPECT_EQ(Scalar("select DistrictId from client where Name='羊城'").toInt(), 3);
}

TEST_P(MasterWindowTest, ReopenedCustomerWindowSelectsTheColumnChosenWhenItWasClosed) {
    {
        TClientListFrm frm;
        EXPECT_EQ(frm.SearchFieldBox->currentIndex(), 0);
        // The chosen search column is stored when the window closes and restored when it opens
        // again; setting it back to 0 leaves the stored choice at the first column.
        frm.SearchFieldBox->setCurrentIndex(2);
    }
    TClientListFrm again;
    EXPECT_EQ(again.SearchFieldBox->currentText(), "联系电话");
    again.SearchFieldBox->setCurrentIndex(0);
}

TEST_P(MasterWindowTest, SizeWindowShowsTheKeywordStatusAlthoughAllRowsStay) {
    Database.Execute("insert into sizes(Id,Name) values(1,'XL')");
    std::unique_ptr<TInfoListFrm> frm(TInfoListFrm::ShowSizes(nullptr));
    frm->SearchEdit->setText("zz");
    // The status shows the keyword although "XL" does not contain "zz" and the single row stays
    // listed.
    EXPECT_EQ(frm->StatusPanel->text(), "当前表格过滤的关键字是: zz.");
    EXPECT_EQ(frm->List()->ListDataSet()->RecordCount(), 1);
    frm->SearchEdit->clear();
    EXPECT_EQ(frm->StatusPanel->text(), "当前表格记录完全显示.");
}

TEST_P(MasterWindowTest, EveryFullListAddsAndEditsThroughItsEditor) {
    struct Case {
        const char* table;
        std::function<TMasterListFrm*()> open;
    };
    const Case cases[] = {
        {"supplier", [] { return new TSupplierListFrm; }},
        {"employee", [] { return new TEmpListFrm; }},
        {"client", [] { return new TClientListFrm; }},
        {"ware", [] { return new TWareListFrm; }},
    };
    // The goods editor names its item in an editable list, the others in a line edit.
    auto typeName = [](QDialog* editor, const QString& name) {
        if (auto* box = editor->findChild<QComboBox*>("NameBox"))
            box->setCurrentText(name);
        else
            editor->findChild<QLineEdit*>("NameEdit")->setText(name);
        editor->accept();
        if (editor->isVisible()) editor->reject();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        std::unique_ptr<TMasterListFrm> frm(c.open());
        TDataSet* ds = frm->List().ListDataSet();
        WhenModal([&](QDialog* editor) {
            EXPECT_EQ(editor->windowTitle(), "新建");
            typeName(editor, "第一个");
        });
        frm->AddAction1->trigger();
        ASSERT_EQ(ds->RecordCount(), 1);
        WhenModal([&](QDialog* editor) {
            EXPECT_EQ(editor->windowTitle(), "第一个");
            typeName(editor, "改名了");
        });
        // Emitting doubleClicked on row 0 opens the editor for the first row, as a double click
        // would.
        Q_EMIT frm->DBGrid1->doubleClicked(frm->DBGrid1->model()->index(0, 0));
        EXPECT_EQ(Column(ds, "Name"), QStringList{"改名了"});
        EXPECT_EQ(Scalar(QStringLiteral("select Name from %1").arg(c.table)).toString(), "改名了");
    }
    EXPECT_TRUE(messages.boxes.isEmpty()) << messages.Last().toStdString();
}

TEST_P(MasterWindowTest, RecategorisingMovesTheGoodsAndTheListShowsThemAtOnce) {
    AddTreeRow("wareclass", 1, "01", "五金");
    AddTreeRow("wareclass", 2, "02", "工具");
    Database.Execute("update wareclass set SlfId=Id");
    Database.Execute(
        "insert into ware(Id,ClassId,Name,CostId) values(1,1,'扳手',0),(2,1,'钳子',0),(3,2,'锤子',0)");
    TWareListFrm frm;
    ASSERT_TRUE(frm.Tree->SelectByCode("02"));
    ASSERT_EQ(Column(frm.Wares().DataSet(), "Name"), QStringList{"锤子"});
    // The move dialog is given source 1 and target 2 directly, which moves both goods of class 1
    // into class 2.
    WhenModal([](QDialog* dialog) {
        auto* move = qobject_cast<TMoveWareFrm*>(dialog);
        ASSERT_NE(move, nullptr);
        RWareCata from, to;
        from.Id = 1;
        from.Name = "五金";
        to.Id = 2;
        to.Name = "工具";
        move->SetFrom(from);
        move->SetTo(to);
        move->accept();
    });
    frm.MoveAction1->trigger();
    EXPECT_EQ(Scalar("select count(*) from ware where ClassId=2").toInt(), 3);
    // Another node is chosen first, so selecting "02" again is a real change of selection and the
    // list is filtered anew.
    frm.Tree->SelectByCode(CataCode::All);
    ASSERT_TRUE(frm.Tree->SelectByCode("02"));
    EXPECT_EQ(Column(frm.Wares().DataSet(), "Name").size(), 3);
}

TEST_P(MasterWindowTest, GoodsEditorWithoutCostMethodSaysSo) {
    bool saved = false;
    TWareEditorFrm editor({}, [&saved](RWare&) {
        saved = true;
        return true;
    });
    editor.NameBox->setCurrentText("扳手");
    // Index -1 leaves no cost method chosen, so the save is refused with that message.
    editor.CostBox->setCurrentIndex(-1);
    editor.accept();
    EXPECT_FALSE(saved);
    EXPECT_EQ(messages.Last(), "必须选择一种成本核算法.");
}
