/*
 * Drives the template-choosing print window against a test database. Each test logs an operator in
 * with a rights string, routes preview and design requests to a recorder, and answers input
 * prompts from a queue of scripted replies. It then checks which templates are listed, which
 * requests reach the recorder and how the window closes. SetUp seeds three templates, two in group
 * 2 and one in group 1, so group 2 always lists exactly two. Modal openings through Execute are
 * checked from a zero-delay timer that finds the visible window, runs the check and rejects it so
 * that Execute can return.
 */
#include "ui/reports/TActor.h"
#include "ui/reports/TReportDesignCanvas.h"
#include "ui/reports/TReportDesignerFrm.h"
#include "ui/reports/TReportPreviewFrm.h"
#include "ui/reports/TReporterFrm.h"
#include "ui/reports/TReportPropertyPanel.h"
#include "core/Errors.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "reports/DefaultTemplates.h"
#include "reports/TProjRep.h"
#include "reports/TRepSet.h"
#include "support/DbTest.h"
#include "PopplerTools.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Records what the report window asks of the preview and designer.
class RecordingWindows : public IReportWindows {
public:
    // Each preview or design request, stored as its kind and template id in call order; tests
    // compare the whole list to prove nothing else was asked.
    QList<QPair<QString, int>> calls;
    QStringList titles;   // what each preview would show in its title
    void Preview(TRep& r) override {
        calls.append({"preview", r.TemplateId()});
        titles << r.Template().Title;
    }
    void Design(TRep& r) override { calls.append({"design", r.TemplateId()}); }
};

class ReporterFrmTest : public DbTest {
protected:
    // Returns early when the base marks the test skipped; otherwise it creates the schema, logs in
    // as sa with empty rights and installs both hooks before any template exists.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        CreateDatabase(Database);
        LogIn("sa", {});
        SetReportWindows(&windows);
        // Logs "caption|prompt|current text" for each prompt, then answers from the front of the
        // queue; an empty queue makes the hook return false, as a cancelled box would.
        TReporterFrm::SetInputBox([this](const QString& caption, const QString& prompt, QString& text) {
            inputs << caption + "|" + prompt + "|" + text;
            if (answers.isEmpty()) return false;
            text = answers.takeFirst();
            return true;
        });
        TRep rep;
        // The add test expects id 4 for the next template, so these three seeded templates take
        // the ids up to 3.
        salesA = rep.NewTemplate("销售单A", 2);
        salesB = rep.NewTemplate("销售单B", 2);
        rep.NewTemplate("采购单", 1);
    }
    // Unhooks the recorder and the input box before the base tears the database down, so no later
    // test calls into this fixture.
    void TearDown() override {
        SetReportWindows(nullptr);
        TReporterFrm::SetInputBox(nullptr);
        Operator.Clear();
        DbTest::TearDown();
    }
    void LogIn(const QString& login, const QString& rights) {
        // Cleared first so nothing from the previous login survives; only the login and rights are
        // then set.
        Operator.Clear();
        Operator.LoginId = login;
        Operator.Rights = rights;
    }
    // Reads the list's shown column row by row, giving the titles in display order.
    QStringList Titles(TReporterFrm& frm) {
        QStringList out;
        auto* model = frm.List()->model();
        for (int r = 0; r < model->rowCount(); ++r) out << model->index(r, frm.List()->modelColumn()).data().toString();
        return out;
    }
    // Runs the check once the modal window shows, then closes it.
    void WhenShown(std::function<void(TReporterFrm&)> check) {
        // A zero-delay single shot runs only once the event loop turns, which is inside the modal
        // Execute; rejecting the window ends that loop so Execute returns.
        QTimer::singleShot(0, [check] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* frm = qobject_cast<TReporterFrm*>(w); frm && frm->isVisible()) {
                    check(*frm);
                    frm->reject();
                }
        });
    }

    RecordingWindows windows;
    QStringList inputs, answers;
    int salesA = 0, salesB = 0;
};
INSTANTIATE_DB_TEST(ReporterFrmTest);

}  // namespace

TEST_P(ReporterFrmTest, ListsTheGroupsTemplatesWithTheFirstSelected) {
    TProjRep rep;
    TReporterFrm frm;
    frm.SetReport(&rep);
    frm.SetGroupId(2);
    EXPECT_EQ(frm.windowTitle(), "打印");
    EXPECT_EQ(Titles(frm), QStringList({"销售单A", "销售单B"}));
    EXPECT_EQ(frm.SelectedId(), salesA);
    EXPECT_FALSE(frm.NewButton()->isEnabled());   // design is off until allowed
    EXPECT_TRUE(frm.findChild<QLabel*>()->text() == "请选择一种打印样式");
}

TEST_P(ReporterFrmTest, PreviewsTheSelectedTemplateAndCloses) {
    TProjRep rep;
    TReporterFrm frm;
    frm.SetReport(&rep);
    frm.SetGroupId(2);
    // Row 1 holds salesB, so the recorder should see only salesB, and the window should end
    // accepted and hidden.
    frm.SelectRow(1);
    frm.show();
    frm.PreviewButton()->click();
    EXPECT_EQ(windows.calls, (QList<QPair<QString, int>>{{"preview", salesB}}));
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_FALSE(frm.isVisible());
}

TEST_P(ReporterFrmTest, AsksForASelectionBeforeAnyAction) {
    TProjRep rep;
    TReporterFrm frm;
    frm.SetReport(&rep);
    frm.SetDesignEnabled(true);
    // Group 77 has no templates, so nothing is selected and every action should only show the
    // prompt box.
    frm.SetGroupId(77);   // no templates
    // Calls each slot through a member pointer; the boxes are cleared first so Last reads the box
    // this action showed.
    for (auto action : {&TReporterFrm::PreviewTemplate, &TReporterFrm::DesignTemplate, &TReporterFrm::RenameTemplate,
                        &TReporterFrm::DeleteTemplate}) {
        messages.boxes.clear();
        (frm.*action)();
        EXPECT_EQ(messages.Last(), "请先从左框列表中选中您要操作的项目.");
    }
    EXPECT_TRUE(windows.calls.isEmpty());
}

TEST_P(ReporterFrmTest, AddsRenamesAndDeletesTemplatesOfItsGroup) {
    TProjRep rep;
    TReporterFrm frm;
    frm.SetReport(&rep);
    frm.SetDesignEnabled(true);
    frm.SetGroupId(2);

    // Queued before the click because the hook takes the answer synchronously while the new
    // template is added.
    answers << "销售单C";
    frm.NewButton()->click();
    EXPECT_EQ(inputs.last(), "添加报表|请输入报表名称:\t\t|");
    EXPECT_EQ(Titles(frm), QStringList({"销售单A", "销售单B", "销售单C"}));
    EXPECT_EQ(frm.SelectedTitle(), "销售单C");
    EXPECT_EQ(frm.SelectedId(), 4);   // highest over all groups plus 1

    answers << "销售单(A5)";
    frm.SelectRow(0);
    frm.RenameButton()->click();
    EXPECT_EQ(inputs.last(), "修改报表标题|请输入新的报表名称:\t\t|销售单A");
    EXPECT_EQ(Titles(frm), QStringList({"销售单(A5)", "销售单B", "销售单C"}));

    frm.SelectRow(1);
    // The first delete is answered Cancel and must leave all three rows; the second click removes
    // salesB.
    messages.answers << TMsgResult::Cancel;
    frm.DeleteButton()->click();
    EXPECT_EQ(messages.boxes.last().text, "确定要删除销售单B吗?");
    EXPECT_EQ(messages.boxes.last().icon, TMsgIcon::Warning);
    EXPECT_EQ(messages.boxes.last().buttons, TMsgButtons::OkCancel);
    EXPECT_EQ(Titles(frm).size(), 3);
    frm.DeleteButton()->click();
    EXPECT_EQ(Titles(frm), QStringList({"销售单(A5)", "销售单C"}));

    frm.SelectRow(1);
    frm.DesignButton()->click();
    // After salesB is gone, row 1 is the added template, whose id is 4.
    EXPECT_EQ(windows.calls.last(), (QPair<QString, int>{"design", 4}));
    EXPECT_FALSE(frm.isVisible() && frm.result() == QDialog::Accepted);   // design keeps the window
}

TEST_P(ReporterFrmTest, OpensWithDesignButtonsOnlyForTheDesignRight) {
    struct Case {
        QString rights;
        bool design;
    };
    // Only the rights string differs: adding 10003 turns on the four edit buttons, while preview
    // stays enabled in both cases.
    for (const Case& c : {Case{",10002,", false}, Case{",10002,10003,", true}}) {
        LogIn("clerk", c.rights);
        bool shown = false;
        WhenShown([&](TReporterFrm& frm) {
            shown = true;
            for (QToolButton* b : {frm.NewButton(), frm.DeleteButton(), frm.RenameButton(), frm.DesignButton()})
                EXPECT_EQ(b->isEnabled(), c.design) << c.rights.toStdString();
            EXPECT_TRUE(frm.PreviewButton()->isEnabled());
            EXPECT_EQ(frm.GroupId(), 2);
        });
        // Opens modally for group 2 with no datasets; WhenShown inspects the window and rejects
        // it, and shown proves the check ran.
        TReporterFrm::Execute(QList<TDataSet*>{}, 2);
        EXPECT_TRUE(shown);
    }
}

TEST_P(ReporterFrmTest, RefusesToOpenWithoutThePrintRight) {
    LogIn("clerk", ",10003,");
    TProjRep rep;
    // The rights hold only 10003 while the refusal names 10002; Execute throws EAbort after
    // showing the message, but TActor::Execute shows the same message without throwing.
    EXPECT_THROW(TReporterFrm::Execute(rep, 2), EAbort);
    EXPECT_EQ(messages.Last(), "\r\n对不起,您没有该功能的操作权限,请与管理员联系(10002).\t");
    messages.boxes.clear();
    TActor::Execute(rep, 2);   // no abort: the message and nothing else
    EXPECT_EQ(messages.Last(), "\r\n对不起,您没有该功能的操作权限,请与管理员联系(10002).\t");
}

TEST_P(ReporterFrmTest, ActorOpensTheWindowWithThePreparedReport) {
    LogIn("clerk", ",10002,");
    TProjRep rep;
    bool shown = false;
    WhenShown([&](TReporterFrm& frm) {
        shown = true;
        EXPECT_EQ(frm.SelectedId(), salesA);
        EXPECT_FALSE(frm.DesignButton()->isEnabled());   // design follows the design right
        frm.PreviewTemplate();
    });
    // The check previews from inside the open window, so exactly one call is recorded.
    TActor::Execute(rep, 2);
    EXPECT_TRUE(shown);
    EXPECT_EQ(windows.calls.size(), 1);
}

TEST(ReporterPlacement, FollowsThePointerAndStaysOnTheScreen) {
    // Worked case on a 1000x800 screen with a 200x400 window: pointer (500,300) gives x = 500 -
    // 100 = 400 and y = 300 - 400/4 = 200.
    const QRect screen(0, 0, 1000, 800);
    const QSize size(200, 400);
    struct Case {
        QPoint pointer, expected;
    };
    const Case cases[] = {
        {{500, 300}, {400, 200}},  // centred on the pointer, a quarter of the height above it
        {{950, 300}, {400, 200}},  // would pass the right edge: centred on the screen
        {{500, 600}, {400, 200}},  // would pass the bottom edge
        {{50, 300}, {10, 200}},    // negative left becomes 10
        {{500, 40}, {400, 10}},    // negative top becomes 10
    };
    for (const Case& c : cases) EXPECT_EQ(TReporterFrm::PlaceNear(size, c.pointer, screen), c.expected) << c.pointer.x();
    // wider than the screen: moved back to touch the right edge after the left became 10
    EXPECT_EQ(TReporterFrm::PlaceNear(QSize(1200, 300), {500, 300}, screen), QPoint(-200, 250));
}

// A template has one name: renamed in the list, it previews and prints under the new name even
// though its stored layout still carries the old one; titled in the designer, it is renamed in
// the list.
TEST_P(ReporterFrmTest, ARenamedTemplatePreviewsAndPrintsUnderItsNewName) {
    TProjRep rep;
    // Saves a page with a title band into salesA so that the stored layout has content of its own
    // before the rename.
    rep.Load(salesA);
    TReportPage page;
    TReportBand band;
    band.Kind = TBandKind::ReportTitle;
    band.Objects << TReportObject{.Text = "送货"};
    page.Bands << band;
    rep.Template().Pages << page;
    rep.SaveTemplate();
    TReporterFrm frm;
    frm.SetReport(&rep);
    frm.SetDesignEnabled(true);
    frm.SetGroupId(2);
    answers << "送货单(三联)";
    frm.SelectRow(0);
    frm.RenameButton()->click();
    frm.PreviewButton()->click();
    // The preview hook reads the template title at call time, so it sees the new name.
    ASSERT_EQ(windows.titles, QStringList{"送货单(三联)"});
    // Built from the same report object, so both the window title and the exported PDF's Title
    // metadata come from the renamed template.
    TReportPreviewFrm preview(rep.Prepare(), rep.Template().Title);
    EXPECT_EQ(preview.windowTitle(), "预览 - 送货单(三联)");
    QTemporaryDir dir;
    preview.ExportTo(dir.filePath("a.pdf"));
    EXPECT_EQ(PdfInfo(dir.filePath("a.pdf"), "Title"), "送货单(三联)");

    TReportDesignerFrm designer(rep);
    EXPECT_EQ(designer.windowTitle(), "报表设计 - 送货单(三联)");
    auto* title = designer.Properties()->findChild<QLineEdit*>("标题");
    ASSERT_NE(title, nullptr);
    title->setText("送货单(二联)");
    // Emitted by hand because setText does not fire editingFinished, which is the signal the
    // property panel reacts to.
    Q_EMIT title->editingFinished();
    EXPECT_EQ(designer.windowTitle(), "报表设计 - 送货单(二联)");
    designer.SaveToDatabase();
    // Reloading the group shows the designer's saved title in the list, and a fresh report reads
    // the same title from the database.
    frm.SetGroupId(2);
    EXPECT_EQ(Titles(frm), QStringList({"送货单(二联)", "销售单B"}));
    TProjRep again;
    again.Load(salesA);
    EXPECT_EQ(again.Template().Title, "送货单(二联)");
}
