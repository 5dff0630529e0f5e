/*
 * Tests the login, operator administration, password change and company dialogs, each against a
 * freshly created database for every engine that INSTANTIATE_DB_TEST supplies. SetUp builds the
 * schema, adds the single operator "wang" with password "pw" and clears the global Operator, so
 * each test starts logged out. Dialogs run their own modal loops, so each test queues its moves
 * with WhenModal before the call that opens the dialog. A step that expects the same dialog to
 * reopen queues itself again before accepting. Message boxes land in the fixture's messages
 * recorder, whose answers list also supplies replies.
 */
#include "core/PasswordHash.h"
#include "core/TConfiger.h"
#include "core/TOperator.h"
#include "core/TOperatorSet.h"
#include "data/DatabaseCreator.h"
#include "support/DbTest.h"
#include "core/TCompany.h"
#include "ui/shell/TCompanyInfoFrm.h"
#include "ui/shell/TLoginFrm.h"
#include "ui/shell/TOperatorEditorFrm.h"
#include "ui/shell/TOperatorsFrm.h"
#include "ui/shell/TPasswordChangerFrm.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace {
// Runs the action as soon as the next modal loop starts.
void WhenModal(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }
} // namespace

class LoginWindowsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        CreateDatabase(Database);
        TOperatorSet set;
        set.Add("wang", "pw", ",16,", "", "", "王");
        // Adding the operator must not log anyone in, and tests compare Operator.LoginId against
        // an empty start.
        Operator.Clear();
    }
    void TearDown() override {
        // Cleared before the base teardown so a login made in one test does not carry into the
        // next.
        Operator.Clear();
        DbTest::TearDown();
    }
};
INSTANTIATE_DB_TEST(LoginWindowsTest);

TEST_P(LoginWindowsTest, LoginWindowListsOperatorsButNotSaAndSaysSoOnAWrongPassword) {
    TLoginFrm window;
    QStringList names;
    for (int i = 0; i < window.LoginIdBox()->count(); ++i) names << window.LoginIdBox()->itemText(i);
    // Only "wang" is listed, although "sa" exists and logs in at the next test.
    EXPECT_EQ(names, QStringList{"wang"});
    EXPECT_EQ(window.PasswordEdit()->echoMode(), QLineEdit::Password);
    window.show();
    window.LoginIdBox()->setCurrentText("wang");
    window.PasswordEdit()->setText("wrong");
    // A wrong password keeps the window open, shows the message and leaves Operator unset.
    window.accept();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(messages.Texts(), QStringList{"登陆名或密码不对,请重新输入."});
    EXPECT_EQ(window.PasswordEdit()->selectedText(), "wrong"); // ready to be typed again
    EXPECT_TRUE(Operator.LoginId.isEmpty());
    window.PasswordEdit()->setText("pw");
    // The right password hides the window and loads "wang" into the global Operator.
    window.accept();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(Operator.LoginId, "wang");
}

// With true and exactly three arguments Login returns true as "sa" without a window. With two or
// four arguments the window appears, the queued step rejects it and Login returns false.
TEST_P(LoginWindowsTest, ExactlyThreeArgumentsLogInWithoutTheWindow) {
    EXPECT_TRUE(TLoginFrm::Login(true, {"sa", "", "x"}));
    EXPECT_EQ(Operator.LoginId, "sa");
    Operator.Clear();
    for (const QStringList& args : {QStringList{"sa", ""}, QStringList{"sa", "", "x", "y"}}) {
        bool windowShown = false;
        // Rejecting makes Login return false. windowShown proves that the window, and not the
        // arguments, caused that result.
        WhenModal([&] {
            auto* dialog = qobject_cast<TLoginFrm*>(QApplication::activeModalWidget());
            windowShown = dialog != nullptr;
            if (dialog) dialog->reject();
        });
        EXPECT_FALSE(TLoginFrm::Login(true, args));
        EXPECT_TRUE(windowShown) << args.size();
    }
}

TEST_P(LoginWindowsTest, CancelledReLoginKeepsThePreviousOperator) {
    ASSERT_TRUE(TOperator::LogIn("wang", "pw"));
    // The step closes the active modal widget without a null check, so this test relies on
    // Login(false, ...) showing the window even with three arguments.
    WhenModal([] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(TLoginFrm::Login(false, {"sa", "", "x"}));
    EXPECT_EQ(Operator.LoginId, "wang");
}

TEST_P(LoginWindowsTest, AdministrationAddsReportsADuplicateAndReopensTheEditor) {
    Operator.Load("sa");
    TOperatorsFrm window;
    EXPECT_FALSE(window.btnProperties->isEnabled());
    // The same editor is reused by AddOperator and EditOperator, so the queued steps fill its
    // fields directly.
    TOperatorEditorFrm* editor = window.Editor();
    int shown = 0;
    // fill runs twice inside one AddOperator call. First it enters the existing id "wang", and the
    // save fails with one duplicate message. It queues itself before accepting, so when
    // AddOperator reopens the editor the second run finds the typed values kept and changes the id
    // to "li".
    std::function<void()> fill = [&] {
        ++shown;
        if (shown == 1) {
            editor->edtLoginId->setText("wang"); // exists already
        } else {
            EXPECT_EQ(editor->edtLoginId->text(), "wang"); // the entered values are still there
            editor->edtLoginId->setText("li");
        }
        editor->edtName->setText("李");
        editor->edtPassword->setText("p");
        editor->edtPassword2->setText("p");
        // Ticking list item 19 is stored as right 55, so li's Rights become ",55,".
        editor->lstRights->item(19)->setCheckState(Qt::Checked); // 盘点审核
        if (shown == 1) WhenModal(fill);
        editor->accept();
    };
    WhenModal(fill);
    window.AddOperator();
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(messages.boxes.size(), 1); // the engine's duplicate-key message
    // The list holds wang and the new li, so sa is not listed here either.
    EXPECT_EQ(window.lstUsers->count(), 2);
    TOperator li;
    li.Load("li");
    EXPECT_EQ(li.Rights, ",55,");
    EXPECT_TRUE(li.CheckPassword("p"));

    // Properties: both approvals now show ticked.
    window.lstUsers->setCurrentRow(1);
    // Properties stay disabled until a row is selected.
    EXPECT_TRUE(window.btnProperties->isEnabled());
    WhenModal([&] {
        // When editing, the login id cannot be changed.
        EXPECT_FALSE(editor->edtLoginId->isEnabled());
        EXPECT_EQ(editor->lstRights->item(11)->checkState(), Qt::Checked); // 采购审核
        editor->edtNote->setText("盘点员");
        editor->accept();
    });
    window.EditOperator();
    li.Load("li");
    EXPECT_EQ(li.Note, "盘点员");
    // Editing only the note leaves the stored password "p" working.
    EXPECT_TRUE(li.CheckPassword("p"));

    // The queued Ok answers the delete confirmation. Without it the recorder has no reply to give.
    messages.answers << TMsgResult::Ok;
    window.DeleteOperator();
    EXPECT_EQ(window.lstUsers->count(), 1);
    li.Load("li");
    // Loading a deleted id leaves LoginId empty.
    EXPECT_TRUE(li.LoginId.isEmpty());
}

TEST_P(LoginWindowsTest, EditorRefusesAnEmptyLoginOrDifferentPasswords) {
    TOperatorEditorFrm editor;
    editor.show();
    // Accepting with every field empty is refused, and the dialog stays visible.
    editor.accept();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(messages.Last(), "\r\n必须填写登陆名.\t");
    editor.edtLoginId->setText("x");
    editor.edtPassword->setText("a");
    editor.edtPassword2->setText("b");
    editor.accept();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(messages.Last(), "\r\n两次输入的密码不一样,请重新输入.\t");
    // After a mismatch both password fields are emptied for retyping.
    EXPECT_TRUE(editor.edtPassword->text().isEmpty());
    EXPECT_TRUE(editor.edtPassword2->text().isEmpty());
}

TEST_P(LoginWindowsTest, PasswordChangeChecksTheCurrentPasswordAndTheRepeat) {
    ASSERT_TRUE(TOperator::LogIn("wang", "pw"));
    int round = 0;
    // Round 1 runs two checks in one dialog. A differing repeat is refused in place. A wrong
    // current password closes the dialog and Execute reopens it, so step is queued again before
    // that accept. Round 2 sees the failure message and enters the right values.
    std::function<void()> step = [&] {
        auto* dialog = qobject_cast<TPasswordChangerFrm*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ++round;
        if (round == 1) { // the repeat differs: refused, dialog stays
            dialog->edtCurrent->setText("pw");
            dialog->edtNew->setText("n1");
            dialog->edtNew2->setText("n2");
            dialog->accept();
            EXPECT_EQ(messages.Last(), "两次输入的新密码不一样,请确认并重新输入.");
            EXPECT_TRUE(dialog->edtNew->text().isEmpty());
            // then a wrong current password: the dialog reopens
            dialog->edtCurrent->setText("bad");
            dialog->edtNew->setText("n1");
            dialog->edtNew2->setText("n1");
            WhenModal(step);
            dialog->accept();
        } else {
            EXPECT_EQ(messages.Last(), "\r\n当前密码验证失败,请确认并重新输入.\t");
            dialog->edtCurrent->setText("pw");
            dialog->edtNew->setText("新密码");
            dialog->edtNew2->setText("新密码");
            dialog->accept();
        }
    };
    WhenModal(step);
    // Execute returns true only after round 2 saves the new password.
    EXPECT_TRUE(TPasswordChangerFrm::Execute(Operator));
    EXPECT_EQ(messages.Last(), "\r\n密码更改成功! 下次登陆时请使用新密码.\t");
    TOperator again;
    again.Load("wang");
    // A fresh load checks the non-ASCII password, so it was saved to the database and not only
    // kept in memory.
    EXPECT_TRUE(again.CheckPassword("新密码"));
}

TEST_P(LoginWindowsTest, CompanyDialogSavesAndTheRecordReloads) {
    TCompany company;
    company.Load();
    WhenModal([] {
        auto* dialog = qobject_cast<TCompanyInfoFrm*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->OKBtn()->isEnabled());
        dialog->edtCompanyName->setText("杭州示范服饰贸易有限公司");
        dialog->memProfile->setPlainText("第一行\n第二行");
        // A picture is saved only when the environment variable is set, and the run is otherwise
        // unaffected.
        if (!qEnvironmentVariableIsEmpty("TRADEBOOK_SCREENSHOT_DIR"))
            dialog->grab().save(qEnvironmentVariable("TRADEBOOK_SCREENSHOT_DIR") + "/company-dialog.png");
        dialog->accept();
    });
    // With false, OK is enabled and accepting saves the name and profile. The profile's line break
    // survives the reload.
    EXPECT_TRUE(TCompanyInfoFrm::Execute(company, false));
    TCompany reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.CompanyName, "杭州示范服饰贸易有限公司");
    EXPECT_EQ(reloaded.Profile, "第一行\n第二行");
    EXPECT_TRUE(reloaded.HasName());

    WhenModal([] {
        auto* dialog = qobject_cast<TCompanyInfoFrm*>(QApplication::activeModalWidget());
        EXPECT_FALSE(dialog->OKBtn()->isEnabled());
        dialog->reject();
    });
    // With true, OK is disabled, and a rejected dialog makes Execute return false.
    EXPECT_FALSE(TCompanyInfoFrm::Execute(company, true));
}
