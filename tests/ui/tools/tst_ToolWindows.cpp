// The maintenance windows as a user meets them: the link editor and the tools-menu settings,
// running a link, the backup dialog and the data-clearing dialog.

#include "trade/TradeFixture.h"

#include "core/Errors.h"
#include "tools/TBackup.h"
#include "tools/TLink.h"
#include "tools/TableChecksums.h"
#include "ui/support/ModalPoll.h"
#include "ui/tools/LinkRunner.h"
#include "ui/tools/TClearDataFrm.h"
#include "ui/tools/TDBUpgradeEditFrm.h"
#include "ui/tools/TDBUpgradeFrm.h"
#include "ui/tools/TFrmBackup.h"
#include "ui/tools/TOptionSettingFrm.h"
#include "ui/tools/TToolEditorFrm.h"
#include "ui/tools/TToolsFrm.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTest>

namespace {

// Receives the addresses the desktop would open, instead of a browser.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Registering this object for the five schemes makes QDesktopServices::openUrl call Open
    // instead of an outside program, so any address of these kinds that reaches the desktop ends
    // up in opened.
    UrlRecorder() {
        for (const char* scheme : {"http", "https", "file", "javascript", "ftp"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    // URL handlers are process-wide, so they are removed together with the recorder; otherwise a
    // later openUrl would call a deleted object.
    ~UrlRecorder() override {
        for (const char* scheme : {"http", "https", "file", "javascript", "ftp"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;
public Q_SLOTS:
    // A slot, because QDesktopServices invokes the handler by its method name through the
    // meta-object system.
    void Open(const QUrl& url) { opened << url; }
};

// Adds nothing to TradeTest; the database, the operator switch and the recorded messages come from
// there.
class ToolWindowTest : public TradeTest {};

} // namespace

INSTANTIATE_DB_TEST(ToolWindowTest);

// The web choice stores the fixed browser program as lpFile and the address as lpParameters;
// reloading the link must read that pair back as a web link.
TEST_P(ToolWindowTest, ANewWebLinkStoresTheBrowserMarkAndReopensAsAWebLink) {
    TLink link;
    {
        TToolEditorFrm editor(link);
        EXPECT_TRUE(editor.rbWeb->isChecked());
        EXPECT_EQ(editor.edtAddress->text(), "http://");
        EXPECT_FALSE(editor.edtFile->isEnabled());
        editor.edtTitle->setText("公司网站");
        editor.edtAddress->setText("https://example.com/");
        // accept checks and stores; result() is Accepted only when the checks passed, and the last
        // message tells why otherwise.
        editor.accept();
        EXPECT_EQ(editor.result(), QDialog::Accepted) << messages.Last().toStdString();
    }
    TLinkSet links;
    ASSERT_EQ(links.RecordCount(), 1);
    EXPECT_EQ(links.lpFileFld->AsString(), "IEXPLORE.EXE");
    EXPECT_EQ(links.lpParametersFld->AsString(), "https://example.com/");
    TLink stored;
    ASSERT_TRUE(stored.Load(links.IdFld->AsInteger()));
    TToolEditorFrm reopened(stored);
    EXPECT_TRUE(reopened.rbWeb->isChecked());
    EXPECT_EQ(reopened.edtAddress->text(), "https://example.com/");
}

// An untouched link fails both checks; one message names both, the editor stays open, and nothing
// is stored.
TEST_P(ToolWindowTest, AnEmptyTitleAndAddressAreBothNamedInOneMessageAndTheEditorStaysOpen) {
    TLink link;
    TToolEditorFrm editor(link);
    editor.show();
    editor.accept();
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.boxes[0].caption, "提示");
    EXPECT_EQ(messages.Last(), "请按以下提示完成各项内容:\t\r\r\n\"标题\" 不能为空.\r\n\"网址\" 不能为空且应以 \"http://\" 开头.");
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(TLinkSet().RecordCount(), 0);
}

TEST_P(ToolWindowTest, OnlyHttpAddressesReachTheBrowser) {
    UrlRecorder browser;
    // All three are web links: only the https address reaches the recorder, and the javascript and
    // file addresses each raise one message box, hence two boxes.
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "https://example.com/x"}) {
        const TLink link{.Title = "x", .lpFile = TLink::WebLinkFile, .lpParameters = QString::fromLatin1(address)};
        RunLink(link);
    }
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl("https://example.com/x")});
    EXPECT_EQ(messages.boxes.size(), 2);
}

TEST_P(ToolWindowTest, AProgramLinkGetsItsParametersAsSeparateArgumentsAndNoShell) {
    QTemporaryDir dir;
    const QString touch = QStandardPaths::findExecutable("touch");
    ASSERT_FALSE(touch.isEmpty());
    // One parameter holds a space and the other a literal $(id); both files appear under exactly
    // these names only if each quoted part reaches touch whole as one argument and nothing expands
    // $(id).
    const TLink link{.Title = "x",
                     .lpFile = touch,
                     .lpParameters = QStringLiteral("\"%1/one file\" \"%1/$(id)\"").arg(dir.path())};
    // touch may still be running when RunLink returns, so the test polls for the last file for up
    // to ten seconds before checking both.
    ASSERT_TRUE(RunLink(link));
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(dir.filePath("$(id)")) && clock.elapsed() < 10000) QTest::qWait(20);
    EXPECT_TRUE(QFile::exists(dir.filePath("one file")));
    EXPECT_TRUE(QFile::exists(dir.filePath("$(id)")));
}

TEST_P(ToolWindowTest, TheSettingsWindowAsksForASelectionThenDeletesAfterConfirming) {
    // The links are inserted straight into the table; the settings window lists 甲 first and 乙
    // second.
    TLink{.Title = "甲", .lpFile = TLink::WebLinkFile, .lpParameters = "http://a.example"}.Insert();
    TLink{.Title = "乙", .lpFile = TLink::WebLinkFile, .lpParameters = "http://b.example"}.Insert();
    TToolsFrm window;
    ASSERT_EQ(window.lstLinks->count(), 2);
    // With no row selected, Delete only asks for a selection and removes nothing.
    window.DeleteClick();
    EXPECT_EQ(messages.Last(), "请先从列表中选中一个项目再操作.");
    EXPECT_EQ(messages.boxes.last().caption, "提示");
    window.lstLinks->setCurrentRow(0);
    // After row 0 is chosen, Delete removes 甲 from the list and from the table alike.
    window.DeleteClick();
    EXPECT_EQ(window.lstLinks->count(), 1);
    EXPECT_EQ(window.lstLinks->item(0)->text(), "乙");
    EXPECT_EQ(TLinkSet().RecordCount(), 1);
}

TEST_P(ToolWindowTest, TheBackupDialogSavesThePlanWithAFinalSeparatorAndBacksUpAndRestores) {
    QTemporaryDir dir;
    {
        TFrmBackup dialog;
        dialog.rgPlan->button(3)->setChecked(true);
        dialog.edtBackDir->setText(dir.path());
        // SaveSettings reports whether it could store the plan; the stored directory gains a
        // trailing separator although the typed path has none.
        ASSERT_TRUE(dialog.SaveSettings());
    }
    EXPECT_EQ(TBackupSettings::Load().TypeId, 3);
    EXPECT_EQ(TBackupSettings::Load().BackDir, dir.path() + QDir::separator());

    // A second dialog opened afterwards reads plan 3 back from the store.
    TFrmBackup dialog;
    EXPECT_EQ(dialog.rgPlan->checkedId(), 3);
    // Checksums of every table are taken before the backup so the restore can be compared table by
    // table.
    const TTableChecksums before = TableChecksums(Database);
    const QString file = dir.filePath("now.bak");
    ASSERT_TRUE(dialog.BackupNow(file));
    EXPECT_EQ(messages.Last(), "\r\n备份操作执行成功!\t");
    Database.Execute("delete from client");
    // The first restore is answered Cancel at its confirmation: it returns false and the deleted
    // clients stay deleted.
    messages.answers = {TMsgResult::Cancel};
    EXPECT_FALSE(dialog.RestoreNow(file));
    EXPECT_EQ(messages.Last(), "\r\n您确定要进行数据恢复操作吗?\t");
    EXPECT_EQ(Count("client"), 0);
    ASSERT_TRUE(dialog.RestoreNow(file)) << messages.Last().toStdString();
    EXPECT_EQ(messages.Last(), "\r\n恢复操作执行成功!\t");
    // The restore brings back the clients; the checksum difference is empty only when every table
    // matches the state before the backup.
    EXPECT_EQ(ChecksumDifference(before, TableChecksums(Database)), QString());
    // A file that does not exist fails the restore, and the message says so.
    EXPECT_FALSE(dialog.RestoreNow(dir.filePath("missing.bak")));
    EXPECT_TRUE(messages.Last().contains("不存在"));
}

TEST_P(ToolWindowTest, ClearingAsksForARangeAndAConfirmationAndOffersABackupFirst) {
    QTemporaryDir dir;
    // One purchase dated in the past gives the business data something to clear.
    Database.Execute("insert into buy(Id,Code,BizDate,ClientId,HouseId,TypeId) values(1,'JH1'," +
                     Database.DateToSql(QDate(2013, 9, 2)) + ",1,1,1)");
    TClearDataFrm dialog;
    dialog.show();
    QString askedBackup;
    // AskBackupFile replaces the prompt for a backup file; it records the path so the test sees
    // whether and when a backup was offered.
    dialog.AskBackupFile = [&] { return askedBackup = dir.filePath("before.bak"); };
    // accept with no range chosen is refused with a message and the dialog stays open.
    dialog.accept();
    EXPECT_EQ(messages.Last(), "\r\n必须选择要清除的数据范围!\t");
    EXPECT_TRUE(dialog.isVisible());

    dialog.rbAll->setChecked(true);
    // Declining the confirmation clears nothing (the three goods remain) and no backup was asked
    // for, so the backup is offered only after a confirmation.
    messages.answers = {TMsgResult::Cancel};
    dialog.accept();
    EXPECT_TRUE(messages.Last().contains("所选中的数据"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Count("ware"), 3);
    EXPECT_TRUE(askedBackup.isEmpty());

    dialog.rbBusiness->setChecked(true);
    // Business data only: the purchase goes, the goods stay, the dialog closes and the backup file
    // exists.
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Count("buy"), 0);
    EXPECT_EQ(Count("ware"), 3);
    EXPECT_TRUE(QFile::exists(askedBackup));
}

TEST_P(ToolWindowTest, TheUpgradeWindowRunsTheChosenVersionsScriptAndItsEditorSavesNewScripts) {
    TDBUpgradeFrm window;
    // The setup button starts hidden and OK disabled; accept called anyway still reports that no
    // upgrade way was chosen.
    EXPECT_FALSE(window.btnSetup->isVisible());
    EXPECT_FALSE(window.OKBtn()->isEnabled());
    window.accept();
    EXPECT_EQ(messages.Last(), "\r\n必须选择升级方式\t");
    // Three double clicks on the logo reveal the setup button.
    for (int i = 0; i < 3; ++i) window.LogoDoubleClicked();
    EXPECT_FALSE(window.btnSetup->isHidden());

    // SetupClick opens the script editor modally, so the poll drives it: the version prompt is
    // replaced, a script is added and accepted, which leaves one upgrade row and one version in
    // the combo.
    WhenModalShows<TDBUpgradeEditFrm>([](TDBUpgradeEditFrm* editor) {
        editor->AskVersion = [](const QString&) { return QStringLiteral("旧版 3.0"); };
        editor->AddClick();
        editor->memSql->setPlainText("old.db\n// a comment\ninsert into sizes(Id,Name) values(90,'XXL')");
        editor->accept();
    });
    window.SetupClick();
    ASSERT_EQ(window.cmbVersion->count(), 1);
    EXPECT_EQ(Count("upgrade"), 1);
    window.cmbVersion->setCurrentIndex(0);
    window.accept(); // the old file is missing: nothing runs
    EXPECT_TRUE(messages.Last().contains("旧版数据库文件不存在:")) << messages.Last().toStdString();
    // The insert of size 90 in the script never ran.
    EXPECT_EQ(Count("sizes", "Id=90"), 0);
}

TEST_P(ToolWindowTest, ScreenshotsShowTheMaintenanceDialogsAsAClerkSeesThem) {
    // Pictures are taken on the SQLite instance only.
    if (Engine() != TEngine::SQLite) GTEST_SKIP() << "the windows look the same on both engines";
    QTemporaryDir temp;
    const QString folder = qEnvironmentVariable("TRADEBOOK_SCREENSHOT_DIR", temp.path());
    // Each window is shown, given 50 ms for pending show and paint events, grabbed to a file in
    // the folder, then hidden again before the next one.
    auto save = [&](QWidget& window, const QString& name) {
        window.show();
        QTest::qWait(50);
        const QString file = QDir(folder).filePath(name);
        EXPECT_TRUE(window.grab().save(file)) << file.toStdString();
        window.hide();
    };
    TOptionSettingFrm options;
    // Button 2 of the negative-stock group and then the tab at index 1 are the states pictured.
    options.rgNegativeStock->button(2)->setChecked(true);
    save(options, QStringLiteral("options-dialog-negative-stock-forbidden.png"));
    options.PageControl1->setCurrentIndex(1);
    save(options, QStringLiteral("options-dialog-price-page.png"));
    TFrmBackup backup;
    save(backup, QStringLiteral("backup-dialog.png"));
    TClearDataFrm clearing;
    clearing.rbBusiness->setChecked(true);
    save(clearing, QStringLiteral("clear-data-dialog.png"));
    // The link is inserted before the settings window is built so its list has an entry in the
    // picture.
    TLink{.Title = "公司网站", .lpFile = TLink::WebLinkFile, .lpParameters = "https://example.com/"}.Insert();
    TToolsFrm tools;
    save(tools, QStringLiteral("tools-menu-settings.png"));
}

#include "tst_ToolWindows.moc"
