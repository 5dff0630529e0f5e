/*
 * Exercises the database-connection dialog and the start-up routine that relies on it, with
 * settings kept in a cfg.ini inside a temporary directory and every message box captured by a
 * recording messenger. Widgets are found by object name, and the current page of the stacked
 * widget shows which provider's form is visible. Dialog tests build the form directly and click
 * its buttons. Start-up tests call ConnectDatabase, which opens the dialog modally, so
 * WhenDialogShows queues the action to run once the dialog appears. A maker callback passed to
 * ConnectDatabase receives the default database path when that file has to be created, and
 * MakeDatabase builds it with the full schema.
 */
#include "core/ConnectionString.h"
#include "core/TConfiger.h"
#include "core/TDatabase.h"
#include "data/DatabaseCreator.h"
#include "support/RecordingMessenger.h"
#include "ui/support/ModalPoll.h"
#include "ui/shell/TDBConfigFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class DBConfigFrm : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the alias store into the temporary directory so no test reads or writes a shared
        // alias file; TearDown resets it and disconnects the global Database that a test may have
        // opened.
        TConfiger::SetAliasFile(dir.filePath("aliases.ini"));
        SetMessenger(&messages);
    }
    void TearDown() override {
        SetMessenger(nullptr);
        TConfiger::SetAliasFile({});
        Database.SetConnected(false);
    }
    // Overwrites cfg.ini; the QFile closes and flushes at the end of this scope, before the dialog
    // reads it.
    void WriteIni(const QByteArray& text) {
        QFile f(dir.filePath("cfg.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Records a missing child as a non-fatal failure that names it, and returns whatever findChild
    // gave, which can be null.
    template <class T> static T* Child(QWidget& parent, const char* name) {
        T* child = parent.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // The default database as the first start makes it, without the demonstration firm.
    static void MakeDatabase(const QString& file) {
        TDatabase db;
        // Connects a fresh SQLite database at the given path, then builds the schema with the same
        // creator used on first start.
        ConnectOrThrow(db, TConfiger::SqliteConnectionString(file), true);
        CreateDatabase(db);
    }
    // The current page's object name identifies the provider form, for example "jet4" for index 1.
    static QString Page(TDBConfigFrm& frm) { return Child<QStackedWidget>(frm, "PageControl1")->currentWidget()->objectName(); }

    // Runs the action on the dialog once it is shown modally.
    static void WhenDialogShows(std::function<void(TDBConfigFrm&)> action) {
        WhenModalShows<TDBConfigFrm>([action](TDBConfigFrm* frm) { action(*frm); });
    }

    QTemporaryDir dir;
    RecordingMessenger messages;
};

} // namespace

TEST_F(DBConfigFrm, WithoutCfgIniShowsTheServerPageAndPort5432) {
    TDBConfigFrm frm(dir.path());
    // With no cfg.ini the provider index is 0, which shows the server page with port 5432 and a
    // masked password.
    EXPECT_EQ(Child<QComboBox>(frm, "cbProvider")->currentIndex(), 0);
    EXPECT_EQ(Page(frm), "mssql");
    EXPECT_EQ(Child<QLineEdit>(frm, "edPort")->text(), "5432");
    EXPECT_EQ(Child<QLineEdit>(frm, "edPassword")->echoMode(), QLineEdit::Password);
}

TEST_F(DBConfigFrm, ChoosingAProviderShowsItsPage) {
    TDBConfigFrm frm(dir.path());
    auto* provider = Child<QComboBox>(frm, "cbProvider");
    ASSERT_EQ(provider->count(), 3);
    const char* pages[] = {"mssql", "jet4", "qydip"};
    // Visits the indices out of order and returns to 1, showing that the page follows every change
    // and not only forward steps.
    for (int i : {2, 1, 0, 1}) {
        provider->setCurrentIndex(i);
        EXPECT_EQ(Page(frm), pages[i]);
    }
    // Screenshots are taken only when this variable names a directory; the form is shown first so
    // that grab renders it laid out.
    const QString shots = qEnvironmentVariable("TRADEBOOK_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        frm.show();
        for (int i = 0; i < 3; ++i) {
            provider->setCurrentIndex(i);
            frm.grab().save(QDir(shots).filePath(QString("connection-dialog-%1.png").arg(pages[i])));
        }
    }
}

TEST_F(DBConfigFrm, DefaultConnectionDisablesAndGreysTheFileControls) {
    // Provider 1 with the default connection ticked must open on the file page with its four file
    // controls disabled.
    WriteIni("[db]\nproviderIdx=1\ndefaultCon=1\n");
    TDBConfigFrm frm(dir.path());
    EXPECT_EQ(Page(frm), "jet4");
    auto* defaultCon = Child<QCheckBox>(frm, "cbDefaultCon");
    ASSERT_TRUE(defaultCon->isChecked());
    const QList<QWidget*> controls = {Child<QLineEdit>(frm, "edJetFile"), Child<QToolButton>(frm, "btnJetFile"),
                                      Child<QLineEdit>(frm, "edJetUser"), Child<QLineEdit>(frm, "edJetPassword")};
    const QColor buttonFace = frm.palette().color(QPalette::Button), window = frm.palette().color(QPalette::Base);
    // The two colours must differ, or the grey-out checks below could pass without anything
    // changing.
    ASSERT_NE(buttonFace, window);
    for (QWidget* w : controls) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(w->palette().color(QPalette::Base), buttonFace) << w->objectName().toStdString();
    }
    // Unticking must at once re-enable the controls and restore the Base colour, without reopening
    // the dialog.
    defaultCon->setChecked(false);
    for (QWidget* w : controls) {
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(w->palette().color(QPalette::Base), window) << w->objectName().toStdString();
    }
}

TEST_F(DBConfigFrm, EnterMovesToTheNextControlInsteadOfClosing) {
    TDBConfigFrm frm(dir.path());
    frm.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
    auto* server = Child<QLineEdit>(frm, "edServer");
    server->setFocus();
    // Return and Enter each move focus to the next field and neither accepts the dialog, which is
    // why no cfg.ini appears.
    QTest::keyClick(server, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(frm, "edPort"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(frm, "edDatabase"));
    EXPECT_TRUE(frm.isVisible());
    EXPECT_FALSE(QFile::exists(dir.filePath("cfg.ini")));
}

TEST_F(DBConfigFrm, OkSavesWhatWasTyped) {
    TDBConfigFrm frm(dir.path());
    // Both the server and the password are padded with blanks: the saved server is trimmed, while
    // the password is kept exactly as typed.
    Child<QLineEdit>(frm, "edServer")->setText(" pg.local ");
    Child<QLineEdit>(frm, "edPort")->setText("5433");
    Child<QLineEdit>(frm, "edDatabase")->setText("books");
    Child<QLineEdit>(frm, "edLogin")->setText("clerk");
    Child<QLineEdit>(frm, "edPassword")->setText(" secret ");
    Child<QLineEdit>(frm, "edDipUrl")->setText("http://dip.example/ip");
    Child<QPushButton>(frm, "btnOk")->click();
    EXPECT_EQ(frm.result(), QDialog::Accepted);

    const TConfiger saved(dir.path());
    EXPECT_EQ(saved.ProviderIdx, 0);
    EXPECT_EQ(saved.MssqlServer, "pg.local");
    EXPECT_EQ(saved.MssqlPort, 5433);
    EXPECT_EQ(saved.MssqlPw, " secret ");
    EXPECT_EQ(saved.DipUrl, "http://dip.example/ip");
    // The blanks around the password are kept by quoting it.
    EXPECT_EQ(saved.ConnStr,
              "Provider=QPSQL;Data Source=pg.local;Port=5433;Initial Catalog=books;User ID=clerk;Password=\" secret \"");
    EXPECT_EQ(ConnectionStringValue(saved.ConnStr, "Password"), " secret ");
    // The alias entry is keyed by the trimmed server name and ends with the host and port typed.
    EXPECT_EQ(TConfiger::ReadAlias("pg.local"), "DBMSSOCN,pg.local,5433");
}

TEST_F(DBConfigFrm, TheEncryptionChosenIsKeptAndGoesIntoTheConnectionString) {
    {
        // Scoped so the dialog is gone before the saved file is read back.
        TDBConfigFrm frm(dir.path());
        Child<QLineEdit>(frm, "edServer")->setText("db.example.com");
        auto* mode = Child<QComboBox>(frm, "cbSslMode");
        EXPECT_EQ(mode->currentData().toString(), "prefer"); // libpq's own default, written as no key
        mode->setCurrentIndex(mode->findData(QStringLiteral("verify-full")));
        Child<QLineEdit>(frm, "edSslRootCert")->setText("C:/TradeBook/root.crt");
        Child<QPushButton>(frm, "btnOk")->click();
    }
    const TConfiger saved(dir.path());
    EXPECT_EQ(saved.SslMode, "verify-full");
    EXPECT_EQ(saved.SslRootCert, "C:/TradeBook/root.crt");
    EXPECT_EQ(ConnectionStringValue(saved.ConnStr, "SSL Mode"), "verify-full");
    EXPECT_EQ(ConnectionStringValue(saved.ConnStr, "Root Certificate"), "C:/TradeBook/root.crt");

    TDBConfigFrm again(dir.path()); // shows what was kept
    EXPECT_EQ(Child<QComboBox>(again, "cbSslMode")->currentData().toString(), "verify-full");
}

// A non-numeric port still accepts the dialog, but one error box names the text, no file is
// written and the in-memory server stays empty.
TEST_F(DBConfigFrm, NonNumericPortSavesNothingAndClosesAsConfirmed) {
    TDBConfigFrm frm(dir.path());
    Child<QLineEdit>(frm, "edServer")->setText("pg.local");
    Child<QLineEdit>(frm, "edPort")->setText("54x");
    Child<QPushButton>(frm, "btnOk")->click();
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.Last(), "'54x' 不是有效的整数值");
    EXPECT_EQ(messages.boxes.last().icon, TMsgIcon::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath("cfg.ini")));
    EXPECT_EQ(frm.Configer().MssqlServer, "");
}

TEST_F(DBConfigFrm, ShippedSettingsOpenTheDefaultDatabaseWithoutAnyQuestion) {
    // The scrambled jetfile entry is stored the way the dialog saves it; because defaultCon is 1,
    // it is ignored and the default file in the directory is used.
    WriteIni("[db]\nproviderIdx=1\ndefaultCon=1\njetfile=" + TConfiger::Scramble("/elsewhere/typed.db").toUtf8() + "\n");
    QStringList made;
    const bool connected = TDBConfigFrm::ConnectDatabase(dir.path(), [&](const QString& file) {
        made << file;
        MakeDatabase(file);
    });
    EXPECT_TRUE(connected);
    // The maker runs once with the default path, and the connection opens with no message box.
    EXPECT_EQ(made, QStringList{dir.filePath("tradebook32.db")});
    EXPECT_EQ(Database.ConnectionValue("Data Source"), dir.filePath("tradebook32.db"));
    EXPECT_TRUE(messages.boxes.isEmpty()) << messages.Texts().join("|").toStdString();

    // A second start finds the database and does not make it again.
    made.clear();
    // The second maker only records, so an empty list proves the file was found rather than made
    // again.
    EXPECT_TRUE(TDBConfigFrm::ConnectDatabase(dir.path(), [&](const QString& file) { made << file; }));
    EXPECT_TRUE(made.isEmpty());
}

TEST_F(DBConfigFrm, CancellingTheDialogEndsStartUp) {
    QString page, port;
    WhenDialogShows([&](TDBConfigFrm& frm) {
        page = Page(frm);
        port = Child<QLineEdit>(frm, "edPort")->text();
        Child<QPushButton>(frm, "btnCancel")->click();
    });
    // With no cfg.ini the first attempt fails and one box reports it; the dialog then opens on the
    // server page with port 5432, and Cancel makes ConnectDatabase return false.
    EXPECT_FALSE(TDBConfigFrm::ConnectDatabase(dir.path(), {}));
    EXPECT_FALSE(Database.Connected());
    EXPECT_EQ(page, "mssql");
    EXPECT_EQ(port, "5432");
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(messages.Last().contains("连接时失败,提示如下:"));
}

TEST_F(DBConfigFrm, ChoosingTheDefaultDatabaseInTheDialogConnectsToItWhateverFileWasTyped) {
    // The saved server settings do not give a usable connection, so the dialog opens exactly once
    // and switches to the default file.
    WriteIni("[db]\nproviderIdx=0\nmssqlServer=127.0.0.1\nmssqlPort=1\nConnStr=" +
             TConfiger::Scramble("Provider=QPSQL;Data Source=127.0.0.1;Port=1;Initial Catalog=x;User ID=u;Password=p")
                 .toUtf8() +
             "\n");
    int shown = 0;
    WhenDialogShows([&](TDBConfigFrm& frm) {
        ++shown;
        Child<QComboBox>(frm, "cbProvider")->setCurrentIndex(1);
        Child<QCheckBox>(frm, "cbDefaultCon")->setChecked(true);
        Child<QLineEdit>(frm, "edJetFile")->setText("/nowhere/typed.db");
        Child<QPushButton>(frm, "btnOk")->click();
    });
    // MakeDatabase is passed as the maker, so the default file is created with the schema once the
    // default is chosen.
    const bool connected = TDBConfigFrm::ConnectDatabase(dir.path(), MakeDatabase);
    EXPECT_TRUE(connected);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Database.ConnectionValue("Data Source"), dir.filePath("tradebook32.db"));
    const TConfiger saved(dir.path());
    EXPECT_TRUE(saved.UsesDefaultDatabase());
    // The typed file is saved together with the default flag but is not used to connect.
    EXPECT_EQ(saved.JetFile, "/nowhere/typed.db");
}

// A database the program cannot use is a failed connection: the dialog opens again instead of
// cfg.ini locking the program out; an empty default file is made again.
TEST_F(DBConfigFrm, ADatabaseWithoutTheSchemaOrDamagedReopensTheDialog) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    // A good file is made first: its bytes supply the truncated case, and its path is what the
    // dialog types in to recover.
    const QString good = dir.filePath("good.db");
    MakeDatabase(good);
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray intact = goodFile.readAll();
    const Case cases[] = {
        {"empty.db", {}, "数据库还没有初始化"},
        {"text.db", QByteArray("not a database\n").repeated(100), "不是数据库文件"},
        {"truncated.db", intact.left(intact.size() / 2), "文件已损坏"},
    };
    for (const Case& c : cases) {
        const QString file = dir.filePath(c.name);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        // With defaultCon at 0 the damaged file itself is opened, so the failure box must name
        // both the file and the cause.
        WriteIni("[db]\nproviderIdx=1\ndefaultCon=0\njetfile=" + TConfiger::Scramble(file).toUtf8() + "\n");
        messages.boxes.clear();
        int shown = 0;
        WhenDialogShows([&](TDBConfigFrm& frm) {
            ++shown;
            Child<QLineEdit>(frm, "edJetFile")->setText(good);
            Child<QPushButton>(frm, "btnOk")->click();
        });
        EXPECT_TRUE(TDBConfigFrm::ConnectDatabase(dir.path(), {})) << c.name;
        EXPECT_EQ(shown, 1) << c.name;
        ASSERT_EQ(messages.boxes.size(), 1) << c.name;
        EXPECT_TRUE(messages.Last().contains(c.message)) << c.name << ": " << messages.Last().toStdString();
        EXPECT_TRUE(messages.Last().contains(file)) << c.name;
        EXPECT_EQ(Database.ConnectionValue("Data Source"), good);
        // Disconnected so that the next case starts from a failed first attempt again.
        Database.SetConnected(false);
    }

    // The 0-byte default database is made again instead of being opened as an empty one.
    WriteIni("[db]\nproviderIdx=1\ndefaultCon=1\n");
    // Opening for write creates the default file with zero bytes, or truncates an existing one to
    // zero.
    QFile(dir.filePath("tradebook32.db")).open(QIODevice::WriteOnly);
    QStringList made;
    EXPECT_TRUE(TDBConfigFrm::ConnectDatabase(dir.path(), [&](const QString& file) {
        made << file;
        MakeDatabase(file);
    }));
    EXPECT_EQ(made, QStringList{dir.filePath("tradebook32.db")});
}

TEST_F(DBConfigFrm, OpenedOnPurposeItSaysNothingFailedAndCancelKeepsTheSettings) {
    const QString good = dir.filePath("good.db");
    MakeDatabase(good);
    WriteIni("[db]\nproviderIdx=1\ndefaultCon=0\njetfile=" + TConfiger::Scramble(good).toUtf8() + "\n");
    // Starts true, and the check only clears it once the dialog appears and no visible label
    // reports a failure.
    bool failureShown = true;
    QString title;
    WhenDialogShows([&](TDBConfigFrm& frm) {
        failureShown = false;
        for (QLabel* label : frm.findChildren<QLabel*>())
            if (label->text().contains("无法正常连接") && label->isVisibleTo(&frm)) failureShown = true;
        title = frm.windowTitle();
        Child<QPushButton>(frm, "btnCancel")->click();
    });
    // The fourth argument opens the dialog even though the saved file connects, and Cancel leaves
    // that connection in place.
    EXPECT_TRUE(TDBConfigFrm::ConnectDatabase(dir.path(), {}, nullptr, true));
    EXPECT_FALSE(failureShown);
    EXPECT_EQ(title, "更改数据库连接");
    EXPECT_EQ(Database.ConnectionValue("Data Source"), good);
}

TEST_F(DBConfigFrm, ACfgIniFarTooLargeIsNotReadAndSaysSo) {
    // A valid header followed by more than 2 MiB of filler: the file is refused, the first box
    // says so, and cfg.ini is not rewritten.
    WriteIni("[db]\nproviderIdx=1\n" + QByteArray(2 * 1024 * 1024, ';'));
    WhenDialogShows([&](TDBConfigFrm& frm) { Child<QPushButton>(frm, "btnCancel")->click(); });
    EXPECT_FALSE(TDBConfigFrm::ConnectDatabase(dir.path(), {}));
    ASSERT_FALSE(messages.boxes.isEmpty());
    EXPECT_TRUE(messages.boxes.first().text.contains("太大")) << messages.boxes.first().text.toStdString();
    EXPECT_GT(QFileInfo(dir.filePath("cfg.ini")).size(), 2 * 1024 * 1024);
}
