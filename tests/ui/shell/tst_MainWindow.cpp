// The main window: its menu tree, right refusals, the desktop layout kept per operator, the
// pop-up menu, and the start and close routines.

#include "core/TCompany.h"
#include "core/TKeyValue.h"
#include "core/TKeyValue2.h"
#include "core/TOperator.h"
#include "core/TOperatorSet.h"
#include "data/DatabaseCreator.h"
#include "support/DbTest.h"
#include "ui/shell/TCompanyInfoFrm.h"
#include "ui/shell/TDesktopPositions.h"
#include "ui/shell/TDesktopView.h"
#include "ui/shell/TLoginFrm.h"
#include "ui/shell/TTipFrm.h"
#include "ui/shell/TmainFrm.h"
#include "core/AppInfo.h"
#include "ui/shell/TDesktopActions.h"
#include "ui/shell/TDesktopIcons.h"
#include "ui/shell/Tmallwm.h"
#include "ui/base/TqyImgBtn.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// Runs the action as soon as the next modal loop starts.
void WhenModal(std::function<void()> action) {
    // A zero-delay timer fires on the next event-loop pass. When queued just before a dialog
    // opens, that pass is the dialog's own modal loop.
    QTimer::singleShot(0, std::move(action));
}

// Records the class of the next modal window, if one opens, and closes it.
void RejectNextModal(QString& opened) {
    // opened is captured by reference, so callers keep it alive until the timer fires. If no modal
    // window is active, opened stays empty.
    WhenModal([&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // The bare class name, such as "TCompanyInfoFrm", which the tests compare against.
            opened = modal->metaObject()->className();
            qobject_cast<QDialog*>(modal)->reject();
        }
    });
}

// The visible entries of a menu as "caption" or "caption[sub entries]", separators left out.
QString MenuText(const QMenu* menu) {
    // Recursive. A submenu contributes its caption and its entries in brackets, so a finance menu
    // gives "项目设置[应收项目,应付项目,...]". Hidden actions are dropped, so a hidden entry such as the
    // upgrade tool never appears.
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible()) continue;
        entries << (action->menu() ? action->text() + u'[' + MenuText(action->menu()) + u']'
                                   : action->text());
    }
    return entries.join(u',');
}

// Depth-first search for the first exact caption match, submenu captions included. It returns
// nullptr when nothing matches. Captions keep their & mnemonic, so "文件(&F)" must be given in full.
QAction* FindEntry(const QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions()) {
        if (action->text() == caption) return action;
        if (action->menu())
            if (QAction* inner = FindEntry(action->menu(), caption)) return inner;
    }
    return nullptr;
}

// Searches only inside each top menu, so a top-level caption itself is never returned.
QAction* FindEntry(QMenuBar* bar, const QString& caption) {
    for (QAction* action : bar->actions())
        if (QAction* entry = FindEntry(action->menu(), caption)) return entry;
    return nullptr;
}

} // namespace

// In these cases an empty value, a single number or "0,0" falls back to (10,10). "0,25" and
// negative values are kept as given.
TEST(DesktopPositions, ReadsUsablePositionsAndFallsBackToTheCornerOtherwise) {
    struct Case {
        QString value;
        QPoint expected;
    };
    const QList<Case> cases = {{"", {10, 10}},        {"120", {10, 10}}, {"0,0", {10, 10}},
                               {"120,40", {120, 40}}, {"0,25", {0, 25}}, {"-5,7", {-5, 7}}};
    for (const Case& c : cases) {
        TDesktopPositions positions;
        // Entries are separated by \r\n. SaleBillAction1 is checked in every case to show that a
        // bad value beside it does not disturb its reading.
        positions.Read(QStringLiteral("SaleBillAction1=300,20\r\nBuyBillAction1=") + c.value);
        EXPECT_EQ(positions.Position("BuyBillAction1"), c.expected) << c.value.toStdString();
        EXPECT_EQ(positions.Position("SaleBillAction1"), QPoint(300, 20));
        EXPECT_EQ(positions.Position("WareBookAction1"), QPoint(10, 10)); // missing from the text
    }
}

// With nothing read, the 14 trade-page icons each get their own position. Each page is laid out
// from the same start, so PaymentAction1, first on the finance page, sits where BuyBillAction1,
// first on the trade page, does.
TEST(DesktopPositions, EmptyLayoutPutsEachPageInRowsInsteadOfOnePile) {
    TDesktopPositions positions;
    positions.Read(QString());
    QSet<QPoint> seen;
    for (const QString& name : DesktopPageActions(TDesktopPage::Trade))
        seen.insert(positions.Position(name));
    EXPECT_EQ(seen.size(), 14);
    EXPECT_EQ(positions.Position("PaymentAction1"), positions.Position("BuyBillAction1"));
}

// Text lists every known action in its own order, whatever order was read. ClientAction1 comes
// first although it was read second. Unread actions such as BizhongAction1 are written with the
// (10,10) fallback.
TEST(DesktopPositions, WritesOneLineForEveryActionInListOrder) {
    TDesktopPositions positions;
    // Entries are separated by plain \n here, while Text writes \r\n, so Read takes both.
    positions.Read(QStringLiteral("BankBookAction1=7,8\nClientAction1=1,2"));
    const QStringList lines = positions.Text().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.size(), 39);
    EXPECT_EQ(lines.first(), "ClientAction1=1,2");
    EXPECT_TRUE(lines.contains("BankBookAction1=7,8"));
    EXPECT_TRUE(lines.contains("BizhongAction1=10,10"));
}

// Two operators differ only in rights: li holds 10000, 100001 and 14, which wang is refused later.
// The main window is rebuilt for every test on top of the global Company loaded here.
class MainWindowTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        CreateDatabase(Database);
        TOperatorSet set;
        set.Add("wang", "pw", ",16,", "", "", "王");
        set.Add("li", "pw", ",10000,100001,14,", "", "", "李");
        Operator.Clear();
        Company.Load();
        // Closing the main window in a test must not end the test program's event loops.
        QApplication::setQuitOnLastWindowClosed(false);
        // The picture folder does not exist, so the page buttons get no pictures from disk.
        window = std::make_unique<TmainFrm>(mall, QDir::tempPath() + QStringLiteral("/no-such-folder"));
    }
    void TearDown() override {
        // The window is hidden before it is destroyed.
        if (window) window->hide();
        window.reset();
        Operator.Clear();
        DbTest::TearDown();
    }
    void LogIn(const QString& loginId) {
        // Three arguments log in without the login window. Both test operators use the password
        // "pw".
        ASSERT_TRUE(window->Login(true, {loginId, "pw", "-"}));
        // A fixed size keeps icon positions and the screenshot size the same on every machine.
        window->resize(1280, 800);
        window->show();
    }
    QPoint IconAt(const QString& name) const {
        QListWidgetItem* item = window->ListView1->FindIcon(name);
        // (-1,-1) marks an icon that is not on the shown page, since real positions can be
        // negative, as in "-5,7".
        return item ? window->ListView1->IconPosition(item) : QPoint(-1, -1);
    }
    void MoveIcon(const QString& name, const QPoint& to) {
        window->ListView1->SetIconPosition(window->ListView1->FindIcon(name), to);
    }
    QString StoredLayout(const QString& loginId) {
        // Reads the layout text stored in the operator's Menus column.
        SharedSet.Open(QStringLiteral("select Menus from operator where LoginId=:LoginId"),
                       {DBParam(QStringLiteral("LoginId"), loginId)});
        return SharedSet.DataSet()->CellValue(0, 0).toString();
    }

    // A desktop icon whose window the program does not offer yet, its page shown; empty once
    // the program offers them all.
    TDesktopAction NotYetOffered() const {
        // Switches the window's page as it searches, so the caller is left on the page where the
        // icon was found, or on Finance when none is.
        for (const TDesktopPage page : {TDesktopPage::Trade, TDesktopPage::Finance}) {
            window->ShowPage(page);
            for (const TDesktopAction& a : DesktopActions())
                if (!mall.Has(a.Name) && window->ListView1->FindIcon(a.Name)) return a;
        }
        return {};
    }

    // The facade whose Has decides in NotYetOffered whether an action has a window.
    Tmallwm mall;
    std::unique_ptr<TmainFrm> window;
};
INSTANTIATE_DB_TEST(MainWindowTest);

TEST_P(MainWindowTest, MenuTreeHasEveryEntryInItsOrder) {
    const QStringList expected = {
        "文件(&F)[公司信息,操作员及权限,选项,初始化数据...,备份与恢复设置,重新登陆,更改我的密码,数据库连接...,退出系统]",
        "资料(&I)[客户,供应商,货品,职员,仓库及店铺,现金银行,币种设置,尺码设置,货品分类,区域设置]",
        "采购(&B)[进货单,采购报表,采购汇总]",
        "销售(&S)[销货单,销售报表,销售汇总,销售提成]",
        "仓库(&W)[调拨,盘点,库存结转,库存报表,库存报警表,收发存汇总表,存货明细账]",
        "财务(&N)[项目设置[应收项目,应付项目,其他收入项目,其他支出项目],付款单,其他应付,应付款汇总表,"
        "应付明细账,"
        "收款单,其他应收,应收款汇总表,应收明细账,费用开支,其他收入,存取款单,费用查询,账户余额表,"
        "现金银行明细账]",
        "分析(&A)[采购成本率,经营利润汇总表,更多的分析可以定制...]",
        "工具(&T)[计事本,计算器,设置工具...]",
        "帮助(&H)[首次使用,帮助文件,每日一贴,常见问题,自述文件,最新功能,访问网站,发送邮件,意见反馈,关于...]"};
    QStringList menus;
    for (QAction* action : window->menuBar()->actions())
        menus << action->text() + u'[' + MenuText(action->menu()) + u']';
    EXPECT_EQ(menus, expected);
    // Alt and a letter opens one menu only.
    QSet<QChar> keys;
    for (QAction* action : window->menuBar()->actions()) {
        // The letter after the first &, uppercased, so "文件(&F)" gives F. Two menus sharing a
        // letter fail the check.
        const QChar key = action->text().section(u'&', 1).at(0).toUpper();
        EXPECT_FALSE(keys.contains(key)) << action->text().toStdString();
        keys.insert(key);
    }
    // Hidden for this operator, but it carries its caption.
    EXPECT_FALSE(window->mnuUpgrade->isVisible());
    EXPECT_EQ(window->mnuUpgrade->text(), "数据库升级工具...");
}

TEST_P(MainWindowTest, TheToolsMenuListsTheLinksOfTheTableAfterItsOwnEntries) {
    // Rows of the link table follow the menu's fixed entries in insertion order, and each row's
    // Note becomes the entry's tooltip.
    Database.Execute("insert into link(GroupId,Title,lpFile,lpParameters,[Note]) values(0,'公司网站','IEXPLORE.EXE',"
                     "'https://example.com','打开公司网站')");
    Database.Execute("insert into link(GroupId,Title,lpFile,lpParameters,[Note]) values(0,'记事','/bin/true','','')");
    window->RebuildToolsMenu();
    EXPECT_EQ(MenuText(window->mnuTools), "计事本,计算器,设置工具...,公司网站,记事");
    EXPECT_EQ(FindEntry(window->menuBar(), "公司网站")->toolTip(), "打开公司网站");
    Database.Execute("delete from link where Title='记事'");
    // Rebuilding after the row is deleted drops it, so each rebuild replaces the link entries and
    // does not append to them.
    window->RebuildToolsMenu();
    EXPECT_EQ(MenuText(window->mnuTools), "计事本,计算器,设置工具...,公司网站");
}

TEST_P(MainWindowTest, OnlySaSeesTheUpgradeTool) {
    LogIn("wang");
    EXPECT_FALSE(window->mnuUpgrade->isVisible());
    // sa logs in with an empty password, and the upgrade tool then shows.
    ASSERT_TRUE(window->Login(true, {"sa", "", "-"}));
    EXPECT_TRUE(window->mnuUpgrade->isVisible());
}

TEST_P(MainWindowTest, EntriesWithoutTheirWindowAreDisabledWithTheNotYetHint) {
    // These two help entries have no window, so they are disabled and carry the "尚未提供" tooltip.
    for (const QString& caption : {QStringLiteral("首次使用"), QStringLiteral("意见反馈")}) {
        QAction* entry = FindEntry(window->menuBar(), caption);
        ASSERT_NE(entry, nullptr) << caption.toStdString();
        EXPECT_FALSE(entry->isEnabled()) << caption.toStdString();
        EXPECT_EQ(entry->toolTip(), "尚未提供");
    }
    for (const QString& caption :
         {QStringLiteral("进货单"), QStringLiteral("销货单"), QStringLiteral("公司信息"), QStringLiteral("操作员及权限"),
          QStringLiteral("重新登陆"), QStringLiteral("更改我的密码"), QStringLiteral("货品分类"), QStringLiteral("尺码设置"),
          QStringLiteral("退出系统"), QStringLiteral("数据库连接..."), QStringLiteral("选项"), QStringLiteral("备份与恢复设置"),
          QStringLiteral("初始化数据..."), QStringLiteral("设置工具..."),
          QStringLiteral("采购报表"), QStringLiteral("采购汇总"), QStringLiteral("销售报表"), QStringLiteral("销售汇总"),
          QStringLiteral("采购成本率"), QStringLiteral("经营利润汇总表")})
        EXPECT_TRUE(FindEntry(window->menuBar(), caption)->isEnabled()) << caption.toStdString();
}

// Every menu entry and desktop icon opens something, apart from the help menu's two pages.
TEST_P(MainWindowTest, NothingButHelpSaysNotYetAvailable) {
    LogIn("wang");
    // An empty name means every icon on both pages already has a window.
    EXPECT_EQ(NotYetOffered().Name, QString());
    QStringList unavailable;
    // Builds a path such as "帮助(&H)/首次使用" per entry and collects those whose status tip says
    // "尚未提供". Submenu holders are walked, not checked.
    std::function<void(const QMenu*, const QString&)> walk = [&](const QMenu* menu, const QString& path) {
        for (const QAction* action : menu->actions()) {
            const QString where = path + u'/' + action->text();
            if (action->menu()) walk(action->menu(), where);
            else if (action->statusTip() == "尚未提供") unavailable << where;
        }
    };
    for (const QAction* top : window->menuBar()->actions())
        if (top->menu()) walk(top->menu(), top->text());
    EXPECT_EQ(unavailable, (QStringList{"帮助(&H)/首次使用", "帮助(&H)/意见反馈"}));
}

TEST_P(MainWindowTest, RefusedRightShowsTheMessageAndOpensNothing) {
    LogIn("wang");
    // Each caption paired with the right it requires. The refusal message must name the right in
    // parentheses, such as "(10000)", while wang holds only 16.
    const QList<QPair<QString, int>> entries = {
        {"公司信息", 10000}, {"操作员及权限", 100001}, {"货品分类", 14}, {"客户", 9},
        {"货品", 14},        {"仓库及店铺", 12},       {"币种设置", 63}, {"尺码设置", 64}};
    for (const auto& [caption, right] : entries) {
        QString opened;
        // Queued before the trigger, so a window that opened anyway would be recorded and closed.
        // processEvents fires the timer when no modal loop ran.
        RejectNextModal(opened);
        // Cleared per entry, so the single box counted belongs to this caption.
        messages.boxes.clear();
        FindEntry(window->menuBar(), caption)->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(opened.isEmpty()) << caption.toStdString() << " opened " << opened.toStdString();
        ASSERT_EQ(messages.boxes.size(), 1) << caption.toStdString();
        EXPECT_TRUE(messages.Last().contains(QStringLiteral("(%1)").arg(right)))
            << messages.Last().toStdString();
    }
}

TEST_P(MainWindowTest, GrantedRightOpensTheWindow) {
    // li holds right 10000, so the company window opens, without a message.
    LogIn("li");
    QString opened;
    RejectNextModal(opened);
    FindEntry(window->menuBar(), "公司信息")->trigger();
    EXPECT_EQ(opened, "TCompanyInfoFrm");
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_P(MainWindowTest, SwitchingPagesTwiceReturnsEveryIconWhereItWasLeft) {
    LogIn("wang");
    // The trade page is in ListView1 with 14 icons, and ListView2 holds 7 others, among them the
    // customer icon.
    EXPECT_EQ(window->ListView1->count(), 14);
    EXPECT_EQ(window->ListView2->count(), 7);
    EXPECT_EQ(window->ListView1->item(0)->text(), "进货单");
    MoveIcon("BuyBillAction1", {300, 200});
    MoveIcon("WareBookAction1", {40, 260});
    // ShowPage replaces ListView1's icons with the finance ones. The moved trade positions must be
    // kept outside the view to come back on the next switch.
    window->ShowPage(TDesktopPage::Finance);
    EXPECT_EQ(window->ListView1->item(0)->text(), "付款单");
    EXPECT_EQ(window->ListView1->FindIcon("BuyBillAction1"), nullptr);
    MoveIcon("PaymentAction1", {400, 120});
    window->ShowPage(TDesktopPage::Trade);
    EXPECT_EQ(IconAt("BuyBillAction1"), QPoint(300, 200));
    EXPECT_EQ(IconAt("WareBookAction1"), QPoint(40, 260));
    window->ShowPage(TDesktopPage::Finance);
    EXPECT_EQ(IconAt("PaymentAction1"), QPoint(400, 120));
}

TEST_P(MainWindowTest, LayoutsRoundTripThroughTheDatabaseForTwoOperators) {
    // An operator without a layout of their own starts from sa's.
    TOperator::SaveDesktopLayout("sa", "BuyBillAction1=50,60\r\nSaleBillAction1=0,0");
    LogIn("wang");
    EXPECT_EQ(IconAt("BuyBillAction1"), QPoint(50, 60));
    EXPECT_EQ(IconAt("SaleBillAction1"), QPoint(10, 10));
    EXPECT_EQ(IconAt("MoveBillAction1"), QPoint(10, 10));
    MoveIcon("BuyBillAction1", {300, 200});
    // Closing saves wang's layout and disconnects the database, hence the reconnect before the
    // next query.
    window->close();

    const QStringList lines = StoredLayout("wang").split(QStringLiteral("\r\n"));
    // The stored text holds all 39 lines, the moved icon and every default alike.
    EXPECT_EQ(lines.size(), 39);
    EXPECT_TRUE(lines.contains("BuyBillAction1=300,200"));
    EXPECT_TRUE(lines.contains("ClientAction1=10,10"));

    ASSERT_TRUE(Database.Connect(ConnectionString()));
    window = std::make_unique<TmainFrm>(mall, QString());
    LogIn("li");
    // li still starts from sa's layout, not from the one wang just saved.
    EXPECT_EQ(IconAt("BuyBillAction1"), QPoint(50, 60));
    MoveIcon("BuyBillAction1", {120, 90});
    window->close();
    ASSERT_TRUE(Database.Connect(ConnectionString()));
    EXPECT_TRUE(StoredLayout("li").contains("BuyBillAction1=120,90"));
    EXPECT_TRUE(StoredLayout("wang").contains("BuyBillAction1=300,200"));

    window = std::make_unique<TmainFrm>(mall, QString());
    LogIn("wang");
    // A third window brings back wang's own saved position.
    EXPECT_EQ(IconAt("BuyBillAction1"), QPoint(300, 200));
}

// Closing the main window closes the other open windows, adds one to the stored use count and
// disconnects. The stored record is read after reconnecting.
TEST_P(MainWindowTest, CloseRoutineClosesOtherWindowsCountsTheUseAndDisconnects) {
    LogIn("wang");
    const int before = Company.UseCount;
    QDialog first, second;
    first.show();
    second.show();
    window->close();
    EXPECT_FALSE(first.isVisible());
    EXPECT_FALSE(second.isVisible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(Database.Connected());
    ASSERT_TRUE(Database.Connect(ConnectionString()));
    TCompany stored;
    stored.Load();
    EXPECT_EQ(stored.UseCount, before + 1);
}

TEST_P(MainWindowTest, IconHintsFollowTheSelectionAndGreetOtherwise) {
    LogIn("wang");
    // With no icon selected, the hints greet the operator by login id.
    EXPECT_EQ(window->lblHint1->text(), "wang: 您好! 欢迎您使用本系统.");
    EXPECT_EQ(window->lblHint2->text(), "请从桌面或菜单中选择您要的操作.");
    const TDesktopAction missing = NotYetOffered();
    // Skipped once every icon has a window, since then no icon shows the hint.
    if (missing.Name.isEmpty()) GTEST_SKIP() << "every entry is offered";
    window->ListView1->FindIcon(missing.Name)->setSelected(true);
    // Selecting an icon puts its caption and its status into the hints. Clearing the selection
    // brings the greeting back.
    EXPECT_EQ(window->lblHint1->text(), missing.Caption);
    EXPECT_EQ(window->lblHint2->text(), "尚未提供");
    window->ListView1->clearSelection();
    EXPECT_EQ(window->lblHint1->text(), "wang: 您好! 欢迎您使用本系统.");
}

TEST_P(MainWindowTest, DoubleClickOnAnIconNotYetAvailableSaysSoAsItsSelectionDoes) {
    LogIn("wang");
    const TDesktopAction missing = NotYetOffered();
    if (missing.Name.isEmpty()) GTEST_SKIP() << "every entry is offered";
    QListWidgetItem* icon = window->ListView1->FindIcon(missing.Name);
    ASSERT_NE(icon, nullptr);
    // The signal is emitted directly, as a real double click would, without a mouse event.
    Q_EMIT window->ListView1->itemDoubleClicked(icon);
    ASSERT_EQ(messages.boxes.size(), 1);
    // One message naming the icon's caption and saying it is not yet available. The hint shows the
    // same status.
    EXPECT_TRUE(messages.Last().contains(missing.Caption)) << messages.Last().toStdString();
    EXPECT_TRUE(messages.Last().contains("尚未提供")) << messages.Last().toStdString();
    EXPECT_EQ(window->lblHint2->text(), "尚未提供");
}

TEST_P(MainWindowTest, TitleNamesTheProductOnceAndEachMasterListHasItsOwnPicture) {
    LogIn("wang");
    EXPECT_EQ(window->windowTitle(), AppInfo.Title);
    QSet<QByteArray> pictures;
    for (const QString& name : MasterDataActions()) {
        const TDesktopAction* action = FindDesktopAction(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        const QImage image = DesktopIcon(action->Icon).pixmap(48, 48).toImage();
        // Raw pixel bytes of the 48x48 image are compared, so two lists drawing the same picture
        // give equal arrays and fail.
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        EXPECT_FALSE(pictures.contains(bytes)) << name.toStdString() << " shares its picture";
        pictures.insert(bytes);
    }
}

TEST_P(MainWindowTest, PopupAlignsOnlyWithTwoOrMoreSelectedIcons) {
    LogIn("wang");
    // Entries are looked up in the desktop's pop-up menu, not in the menu bar.
    auto entry = [&](const QString& caption) { return FindEntry(window->PopupMenu1, caption); };
    TDesktopView* page = window->ListView1;
    MoveIcon("BuyBillAction1", {100, 50});
    MoveIcon("SaleBillAction1", {300, 140});
    page->setCurrentItem(page->FindIcon("BuyBillAction1"));
    // Emitting aboutToShow runs the entry update without opening the menu.
    Q_EMIT window->PopupMenu1->aboutToShow();
    EXPECT_TRUE(entry("打开")->isEnabled());
    // With one icon, only Open is enabled. Align and "设置我的桌面" are disabled, and horizontal spacing
    // is hidden.
    EXPECT_FALSE(entry("顶对齐")->isEnabled());
    EXPECT_FALSE(entry("左对齐")->isEnabled());
    EXPECT_FALSE(entry("水平均距")->isVisible());
    EXPECT_FALSE(entry("设置我的桌面")->isEnabled());

    page->FindIcon("SaleBillAction1")->setSelected(true);
    Q_EMIT window->PopupMenu1->aboutToShow();
    // With two icons selected, Open is disabled and aligning is allowed.
    EXPECT_FALSE(entry("打开")->isEnabled());
    ASSERT_TRUE(entry("顶对齐")->isEnabled());
    entry("顶对齐")->trigger();
    // Aligning follows the current icon, BuyBillAction1 at (100,50). Top align moves
    // SaleBillAction1 from (300,140) to (300,50), and left align then to (100,50).
    EXPECT_EQ(IconAt("SaleBillAction1"), QPoint(300, 50));
    entry("左对齐")->trigger();
    EXPECT_EQ(IconAt("SaleBillAction1"), QPoint(100, 50));
}

TEST_P(MainWindowTest, PageButtonOfTheShownPageStaysHighlighted) {
    LogIn("wang");
    // Highlight is on the button of the page not shown. Trade shows first, so only imgFinance1 is
    // lit. After the click it is the reverse.
    EXPECT_FALSE(window->imgJxc1->Highlight());
    EXPECT_TRUE(window->imgFinance1->Highlight());
    Q_EMIT window->imgFinance1->clicked();
    EXPECT_EQ(window->CurrentPage(), TDesktopPage::Finance);
    EXPECT_TRUE(window->imgJxc1->Highlight());
    EXPECT_FALSE(window->imgFinance1->Highlight());
}

TEST_P(MainWindowTest, StartRoutineAsksForTheCompanyOnlyWhenItHasNoNameAndTheRightIsHeld) {
    struct Case {
        QString loginId, companyName;
        bool asks;
    };
    // li holds 10000 and is asked only with the short name. wang lacks the right and is not asked
    // even with it.
    const QList<Case> cases = {
        {"li", "短名", true}, {"li", "一家名字很长的贸易公司", false}, {"wang", "短名", false}};
    for (const Case& c : cases) {
        // Only the in-memory Company is changed, and nothing is saved.
        Company.CompanyName = c.companyName;
        LogIn(c.loginId);
        QString opened;
        RejectNextModal(opened);
        // RejectNextModal is queued first, so a company dialog opened by StartRoutine is recorded
        // and closed.
        window->StartRoutine();
        QApplication::processEvents();
        EXPECT_EQ(opened == "TCompanyInfoFrm", c.asks)
            << c.loginId.toStdString() << " " << c.companyName.toStdString();
    }
}

TEST_P(MainWindowTest, TipWindowOpensAtStartWhenSwitchedOnAndItsBoxSwitchesItOff) {
    // Setting value 1 to true switches the tip on at start. A long company name, as in the cases
    // above, keeps the company dialog from opening first.
    TKeyValue::SetValue(1, true);
    Company.CompanyName = "一家名字很长的贸易公司";
    LogIn("wang");
    QString shownTip;
    WhenModal([&] {
        auto* tips = qobject_cast<TTipFrm*>(QApplication::activeModalWidget());
        if (!tips) return;
        shownTip = tips->lblTip->text();
        EXPECT_TRUE(tips->chkShowAtStart->isChecked());
        // Unticking the box and accepting must switch value 1 and the daily tip prompt off.
        tips->chkShowAtStart->setChecked(false);
        tips->accept();
    });
    window->StartRoutine();
    EXPECT_TRUE(TTipFrm::Tips().contains(shownTip)) << shownTip.toStdString();
    EXPECT_FALSE(TKeyValue::GetBool(1, true));
    TKeyValue2 stored;
    EXPECT_FALSE(stored.DailyTipPrompt());
}

TEST_P(MainWindowTest, EveryPressOfTheTipButtonsShowsAnotherTip) {
    TTipFrm tips;
    for (int i = 0; i < 20; ++i) {
        const QString before = tips.lblTip->text();
        tips.btnNext->click();
        // Twenty presses in a row, each showing a tip from the list that differs from the one
        // before.
        EXPECT_NE(tips.lblTip->text(), before);
        EXPECT_TRUE(TTipFrm::Tips().contains(tips.lblTip->text()));
    }
}

// Saved where TRADEBOOK_SCREENSHOT_DIR points (docs/screenshots when refreshing them).
TEST_P(MainWindowTest, ScreenshotsShowTheTradeAndFinancePagesAfterLogin) {
    // Only SQLite makes pictures, so the other engines skip.
    if (Engine() != TEngine::SQLite) GTEST_SKIP() << "one set of pictures is enough";
    QTemporaryDir temp;
    // Without the variable, pictures go to a temporary folder removed after the test.
    const QDir folder(qEnvironmentVariable("TRADEBOOK_SCREENSHOT_DIR", temp.path()));
    QDir().mkpath(folder.path());
    LogIn("wang");
    window->resize(1280, 800);
    window->ListView1->FindIcon("SaleBillAction1")->setSelected(true);
    QApplication::processEvents();
    const QImage trade = window->grab().toImage();
    EXPECT_EQ(trade.size(), QSize(1280, 800));
    EXPECT_TRUE(trade.save(folder.filePath("main-window.png")));
    // The finance page is shown through its button click, as a user would switch.
    Q_EMIT window->imgFinance1->clicked();
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().toImage().save(folder.filePath("main-window-finance.png")));
}

namespace {
// A facade with two document kinds, recording what it was asked to open.
class BillFacade : public Tmall {
public:
    // Registers handlers for kinds 0, 2 and 9. Each records "kind:id:owner name" and returns true
    // only for a positive id.
    BillFacade() {
        for (int kind : {0, 2, 9})
            RegisterBill(kind, [this, kind](QWidget* owner, int id) {
                opened << QStringLiteral("%1:%2:%3").arg(kind).arg(id).arg(owner ? owner->objectName() : "-");
                return id > 0;
            });
    }
    QStringList opened;
};
} // namespace

TEST(WindowFacade, ShowBillOpensTheDocumentOfItsKindAndNothingForTwoAndThree) {
    BillFacade facade;
    QWidget owner;
    owner.setObjectName("ledger");
    // Kind 0 with id 15 records "0:15:ledger" and returns true.
    EXPECT_TRUE(facade.ShowBill(0, &owner, 15));
    EXPECT_FALSE(facade.ShowBill(9, nullptr, 0)); // nothing loaded: the window says so itself
    // Kind 2 is refused without its handler running, although it is registered. Kind 13 has no
    // handler.
    EXPECT_FALSE(facade.ShowBill(2, &owner, 15));
    EXPECT_FALSE(facade.ShowBill(13, &owner, 15)); // no such kind
    EXPECT_EQ(facade.opened, (QStringList{"0:15:ledger", "9:0:-"}));
}

TEST(WindowFacade, ForeignTradeEditionSetsTheEditionFlag) {
    // The base facade reports edition 0, the foreign-trade one 1.
    EXPECT_EQ(Tmall().Edition(), 0);
    EXPECT_EQ(Tmallwm().Edition(), 1);
}

TEST_P(MainWindowTest, ReloginSavesThePreviousArrangementAndShowsTheTradePage) {
    LogIn("wang");
    MoveIcon("BuyBillAction1", {300, 200});
    window->ShowPage(TDesktopPage::Finance);
    // The queued step logs in as li. Relogin then must save wang's layout first.
    WhenModal([] {
        auto* login = qobject_cast<TLoginFrm*>(QApplication::activeModalWidget());
        if (!login) return;
        login->LoginIdBox()->setCurrentText("li");
        login->PasswordEdit()->setText("pw");
        login->accept();
    });
    // Relogin shows the trade page again, greets li and gives li his own layout, not wang's moved
    // icon.
    window->Relogin();
    EXPECT_EQ(Operator.LoginId, "li");
    EXPECT_EQ(window->CurrentPage(), TDesktopPage::Trade);
    EXPECT_EQ(window->lblHint1->text(), "li: 您好! 欢迎您使用本系统.");
    EXPECT_TRUE(StoredLayout("wang").contains("BuyBillAction1=300,200"));
    EXPECT_NE(IconAt("BuyBillAction1"), QPoint(300, 200));
}

namespace {
// A facade in which the customer list exists, as a later window will add it.
class CustomerFacade : public Tmallwm {
public:
    CustomerFacade() {
        // Registering an action gives it a window. The callback receives the widget opening it.
        Register("ClientAction1", [this](QWidget* owner) { owners << owner; });
    }
    QList<QWidget*> owners;
};
} // namespace

TEST_P(MainWindowTest, AnActionWithItsWindowIsEnabledAndOpensFromMenuAndIcon) {
    CustomerFacade facade;
    TmainFrm frm(facade, QString());
    ASSERT_TRUE(frm.Login(true, {"wang", "pw", "-"}));
    QAction* customers = FindEntry(frm.menuBar(), "客户");
    ASSERT_NE(customers, nullptr);
    EXPECT_TRUE(customers->isEnabled());
    EXPECT_EQ(customers->toolTip(), "客户资料添加、修改、删除、打印等");
    customers->trigger();
    Q_EMIT frm.ListView2->itemDoubleClicked(frm.ListView2->FindIcon("ClientAction1"));
    // The menu entry and the icon both open the customer list, each passing the main window as
    // owner.
    EXPECT_EQ(facade.owners, (QList<QWidget*>{&frm, &frm}));
    // Registering one action leaves the others not offered.
    EXPECT_FALSE(FindEntry(frm.menuBar(), "首次使用")->isEnabled());
}

TEST_P(MainWindowTest, UnreadablePageButtonPictureIsNamedAndReplaced) {
    QTemporaryDir pictures;
    // A file with a picture's name but text content stands in the picture folder.
    QFile broken(QDir(pictures.path()).filePath("Z003A"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    TmainFrm frm(mall, pictures.path());
    // Construction reports one message naming the file followed by a colon.
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(messages.Last().contains("Z003A:")) << messages.Last().toStdString();
    // The page button still has a picture after the failed load.
    EXPECT_FALSE(frm.imgJxc1->NormalPicture().isNull());
}
