// The help shipped beside the program: a page for every window's help button and F1 topic,
// the pages the help menu names, and the readme and news files.

#include "support/RecordingMessenger.h"
#include "ui/base/TaFrm.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Takes the URLs QDesktopServices hands to the "file" scheme, so the test sees which page would
// open without starting a browser.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Cleared before each topic so the check compares only that topic's URLs.
    QList<QUrl> opened;
public Q_SLOTS:
    // Called by name, because setUrlHandler is given the slot name "Open".
    void Open(const QUrl& url) { opened << url; }
};

} // namespace

TEST(HelpFiles, EveryWindowTopicOpensAShippedPage) {
    const QDir app(TRADEBOOK_APP_SOURCE);
    RecordingMessenger messages;
    SetMessenger(&messages);
    OpenedUrls browser;
    // The handler is process-wide, so it is removed again at the end, with the help folder and
    // messenger.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "Open");
    // Points help at the source tree's help folder, so the pages checked are the ones kept there.
    TaFrm::SetHelpFolder(app.filePath("help"));
    // The windows' object names less "Frm", and the help menu's own topics.
    const QStringList topics{
        "main", "faq", "Login", "PasswordChanger", "CompanyInfo", "Operators", "OperatorEditor", "DBConfig",
        "ProblemReport", "Tip", "InfoList", "WareList", "ClientList", "SupplierList", "EmpList", "WareEditor",
        "ClientEditor", "SupplierEditor", "EmployeeEditor", "HouseEditor", "BankEditor", "BizhongEditor",
        "FnItemEditor", "SizeEditor", "WareCataEdit", "DistrictEdit", "MoveWare", "Picker", "WarePicker", "WareProp",
        "BuyBillwm", "SaleBillwm", "BuyFinder", "SaleFinder", "BuyPrice", "SalePrice", "StockNotEnoughDlg",
        "FltrDlg", "Sort", "xVisible", "BatchUpdate", "DataImport", "DataExporter"};
    for (const QString& topic : topics) {
        browser.opened.clear();
        TaFrm::ShowHelp(topic);
        // Exactly one URL per topic, the local file help/<topic>.htm. For example "Login" must
        // open help/Login.htm and nothing else.
        EXPECT_EQ(browser.opened, QList<QUrl>{QUrl::fromLocalFile(app.filePath("help/" + topic + ".htm"))}) << topic.toStdString();
        QFile page(app.filePath("help/" + topic + ".htm"));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << topic.toStdString();
        const QString text = QString::fromUtf8(page.readAll());
        // Each page is read as UTF-8 and must contain an h1 heading, so an empty or headless file
        // fails.
        EXPECT_TRUE(text.contains("<h1>")) << topic.toStdString();
    }
    // No topic may raise a message box. On failure the joined texts show which message it was.
    EXPECT_TRUE(messages.boxes.isEmpty()) << messages.Texts().join('|').toStdString();
    // Each file must exceed 200 bytes, so a missing file (size 0) or a stub fails.
    for (const char* file : {"readme.txt", "whatsnew.txt"}) EXPECT_GT(QFileInfo(app.filePath(file)).size(), 200) << file;
    TaFrm::SetHelpFolder({});
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    SetMessenger(nullptr);
}

#include "tst_HelpFiles.moc"
