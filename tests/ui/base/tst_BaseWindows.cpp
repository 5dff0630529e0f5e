// The base windows: help key, placement, borderless resizing, dialog buttons, the title band.

#include "ui/support/MessengerFixture.h"
#include "ui/base/TADlgFrm.h"
#include "ui/base/TAInfoDlgFrm.h"
#include "ui/base/TMessageBoxMessenger.h"
#include "ui/base/TTitle1Fra.h"
#include "ui/base/TWinFrm.h"
#include "ui/base/TaFrm.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Catches the pages the program hands to the desktop browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL handed to the desktop for the file scheme, in the order it arrived. The tests
    // compare it with PageUrl of the expected topic.
    QList<QUrl> opened;
public Q_SLOTS:
    // Registered by its name "Open" in HelpKey::SetUp, because QDesktopServices invokes a handler
    // slot by name. Renaming the slot would quietly stop the catch.
    void Open(const QUrl& url) { opened << url; }
};

// Points the help folder at a fresh temporary directory and routes file URLs to a UrlCatcher. No
// real browser opens, and each test starts with no help pages.
class HelpKey : public MessengerFixture {
protected:
    void SetUp() override {
        MessengerFixture::SetUp();
        // The folder must exist before it becomes the help folder, or every page lookup would
        // miss.
        ASSERT_TRUE(folder.isValid());
        TaFrm::SetHelpFolder(folder.path());
        // Only the file scheme is intercepted, which matches the local-file URLs PageUrl builds.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "Open");
    }
    void TearDown() override {
        // Undoes SetUp in reverse order. The handler is removed while `browser` is still alive, so
        // QDesktopServices is not left naming a destroyed object.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        TaFrm::SetHelpFolder({});
        MessengerFixture::TearDown();
    }
    // Writes a stub page named topic + ".htm" into the help folder. A test that skips this takes
    // the no-page path instead.
    void AddPage(const QString& topic) {
        QFile page(QDir(folder.path()).filePath(topic + QStringLiteral(".htm")));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html></html>");
    }
    // Builds the expected URL the same way AddPage builds its path: "faq" gives the file URL of
    // <folder>/faq.htm.
    QUrl PageUrl(const QString& topic) const {
        return QUrl::fromLocalFile(QDir(folder.path()).filePath(topic + QStringLiteral(".htm")));
    }

    // Members are destroyed in reverse order, so `browser` goes before `folder`.
    QTemporaryDir folder;
    UrlCatcher browser;
};

// Runs a new dialog modally, lets `press` act on it, and returns the dialog's result.
template <class Dialog>
int ExecAndPress(const std::function<void(Dialog&)>& press) {
    // The dialog lives on this stack frame, so the lambda that captures it by reference stays
    // valid until exec returns.
    Dialog dialog;
    // A zero-delay single shot fires only once the event loop runs, that is, inside exec(), so
    // press acts on the dialog while it runs modally. Tying the timer to &dialog drops it if the
    // dialog goes first.
    QTimer::singleShot(0, &dialog, [&] { press(dialog); });
    // exec blocks until press closes the dialog. A press that neither accepts nor rejects would
    // leave the test waiting.
    return dialog.exec();
}

} // namespace

// The topic is the object name minus its last three characters, so "OperatorEditFrm" gives
// "OperatorEdit". That page exists, so exactly one URL opens and no box appears.
TEST_F(HelpKey, F1OpensThePageNamedAfterTheWindow) {
    AddPage(QStringLiteral("OperatorEdit"));
    TADlgFrm window;
    window.setObjectName(QStringLiteral("OperatorEditFrm"));
    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.first(), PageUrl(QStringLiteral("OperatorEdit")));
    EXPECT_TRUE(messages.boxes.isEmpty());
}

// F1 goes to a child label, not the window, so the key must reach the TWinFrm named "mainFrm" from
// there. The window is created with new and owns the label, so deleting it frees both.
TEST_F(HelpKey, ReachesTheWindowFromAFocusedControl) {
    AddPage(QStringLiteral("main"));
    TWinFrm* window = new TWinFrm;
    window->setObjectName(QStringLiteral("mainFrm"));
    auto* edit = new QLabel(window);
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_EQ(browser.opened, QList<QUrl>{PageUrl(QStringLiteral("main"))});
    delete window;
}

// SetHelpTopic overrides the name-derived topic. "AboutFrm" alone would give "About", but the
// button opens faq.htm.
TEST_F(HelpKey, HelpButtonOpensTheTopicTheCallerNamed) {
    AddPage(QStringLiteral("faq"));
    TAInfoDlgFrm window;
    window.setObjectName(QStringLiteral("AboutFrm"));
    window.SetHelpTopic(QStringLiteral("faq"));
    window.HelpBtn()->click();
    EXPECT_EQ(browser.opened, QList<QUrl>{PageUrl(QStringLiteral("faq"))});
}

// No page is added, so CompanyInfo.htm is missing. Nothing opens, and instead one information box
// quotes the topic.
TEST_F(HelpKey, NamesTheTopicWhenItHasNoPage) {
    TADlgFrm window;
    window.setObjectName(QStringLiteral("CompanyInfoFrm"));
    window.HelpBtn()->click();
    EXPECT_TRUE(browser.opened.isEmpty());
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(messages.Last().contains(QStringLiteral("\"CompanyInfo\""))) << messages.Last().toStdString();
    EXPECT_EQ(messages.boxes.last().icon, TMsgIcon::Information);
}

// "mainFrm" loses "Frm" and gives "main". "Fr" has fewer than three characters to drop and gives
// an empty topic.
TEST(TaFrmHelpTopic, IsTheObjectNameWithoutItsLastThreeCharacters) {
    TaFrm window;
    window.setObjectName(QStringLiteral("mainFrm"));
    EXPECT_EQ(window.HelpTopic(), QStringLiteral("main"));
    window.setObjectName(QStringLiteral("Fr"));
    EXPECT_EQ(window.HelpTopic(), QString());
}

// Sizes are passed in, so no real screen is needed. The window's centre goes on the pointer:
// (500,400) gives (400,350). x is capped at 1024-200-20 = 804 and y at 768-100-50 = 618. A
// negative coordinate becomes 20, while exactly 0 stays 0, as (100,50) shows.
TEST(TaFrmPlacement, CentresOnThePointerAndKeepsClearOfTheScreenEdges) {
    const QSize screen(1024, 768);
    const QSize window(200, 100);
    struct Case {
        QPoint pointer, expected;
    };
    for (const Case c : {Case{{500, 400}, {400, 350}},   // centred on the pointer
                         Case{{50, 30}, {20, 20}},       // past the top left: 20 from it
                         Case{{1000, 400}, {804, 350}},  // near the right edge: width - 200 - 20
                         Case{{500, 750}, {400, 618}},   // near the bottom: height - 100 - 50
                         Case{{1020, 760}, {804, 618}},  // bottom right corner
                         Case{{100, 50}, {0, 0}}}) {     // exactly at the top left corner stays
        EXPECT_EQ(TaFrm::PlaceNearPointer(c.pointer, window, screen), c.expected) << c.pointer.x() << "," << c.pointer.y();
    }
}

// For a 300×200 window, the left and top bands cover pixels 0 to 4, since 5 gives none, and the
// right band starts at 295. Corners reach further in than the straight bands: (9,9) is top-left
// and (290,190) is bottom-right.
TEST(TaFrmBorder, OuterPixelsOfAFramelessWindowResizeIt) {
    const QSize size(300, 200);
    struct Case {
        QPoint pos;
        Qt::Edges edges;
    };
    // A default-constructed Qt::Edges has no flag set, the expected answer away from every edge.
    const Qt::Edges none;
    for (const Case c : {Case{{0, 0}, Qt::TopEdge | Qt::LeftEdge},
                         Case{{9, 9}, Qt::TopEdge | Qt::LeftEdge},
                         Case{{295, 3}, Qt::TopEdge | Qt::RightEdge},
                         Case{{290, 190}, Qt::BottomEdge | Qt::RightEdge},
                         Case{{2, 195}, Qt::BottomEdge | Qt::LeftEdge},
                         Case{{4, 100}, Qt::LeftEdge},
                         Case{{5, 100}, none}, // the left edge is 5 pixels wide
                         Case{{150, 4}, Qt::TopEdge},
                         Case{{150, 5}, none},
                         Case{{295, 100}, Qt::RightEdge},
                         Case{{294, 100}, none},
                         Case{{150, 199}, Qt::BottomEdge},
                         Case{{150, 100}, none}}) {
        // The point is streamed on failure so the failing case in the loop can be told apart.
        EXPECT_EQ(TaFrm::BorderHit(c.pos, size), c.edges) << c.pos.x() << "," << c.pos.y();
    }
}

// Geometry is read after show(), once the layout has placed the buttons. They must run OK, Cancel,
// Help from left to right, within 30 pixels of the right and bottom edges, and below the client
// area.
TEST(TADlgFrm, HasTheThreeButtonsAtTheBottomRight) {
    TADlgFrm dialog;
    // Content goes into ClientArea(). The later check expects the OK button below its bottom edge.
    auto* layout = new QVBoxLayout(dialog.ClientArea());
    layout->addWidget(new QLabel(QStringLiteral("名称")));
    dialog.show();
    EXPECT_EQ(dialog.OKBtn()->text(), QStringLiteral("确定(&O)"));
    EXPECT_EQ(dialog.CancelBtn()->text(), QStringLiteral("取消"));
    EXPECT_EQ(dialog.HelpBtn()->text(), QStringLiteral("帮助"));
    const QRect ok = dialog.OKBtn()->geometry(), cancel = dialog.CancelBtn()->geometry(),
                help = dialog.HelpBtn()->geometry();
    EXPECT_LT(ok.right(), cancel.left());
    EXPECT_LT(cancel.right(), help.left());
    EXPECT_GT(help.right(), dialog.width() - 30);
    EXPECT_GT(ok.bottom(), dialog.height() - 30);
    EXPECT_GT(ok.top(), dialog.ClientArea()->geometry().bottom());
}

// Each call runs a fresh dialog. Return accepts just as OK does, while Cancel and Escape both
// reject.
TEST(TADlgFrm, OkAcceptsCancelAndEscReject) {
    using D = TADlgFrm;
    EXPECT_EQ(ExecAndPress<D>([](D& d) { d.OKBtn()->click(); }), QDialog::Accepted);
    EXPECT_EQ(ExecAndPress<D>([](D& d) { d.CancelBtn()->click(); }), QDialog::Rejected);
    EXPECT_EQ(ExecAndPress<D>([](D& d) { QTest::keyClick(&d, Qt::Key_Escape); }), QDialog::Rejected);
    EXPECT_EQ(ExecAndPress<D>([](D& d) { QTest::keyClick(&d, Qt::Key_Return); }), QDialog::Accepted);
}

// This dialog has Close in place of OK and Cancel, and Close rejects just as Escape does. The
// button texts are checked inside the callback while the dialog is running.
TEST(TAInfoDlgFrm, CloseAndEscClose) {
    using D = TAInfoDlgFrm;
    EXPECT_EQ(ExecAndPress<D>([](D& d) {
                  EXPECT_EQ(d.CloseBtn()->text(), QStringLiteral("关闭"));
                  EXPECT_EQ(d.HelpBtn()->text(), QStringLiteral("帮助"));
                  d.CloseBtn()->click();
              }),
              QDialog::Rejected);
    EXPECT_EQ(ExecAndPress<D>([](D& d) { QTest::keyClick(&d, Qt::Key_Escape); }), QDialog::Rejected);
}

// The window should delete itself on close, so a QPointer watches it and must be null afterwards.
// Unlike the dialogs, Escape leaves it visible.
TEST(TWinFrm, StaysOnTopIgnoresEscAndFreesItselfWhenClosed) {
    QPointer<TWinFrm> window = new TWinFrm;
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    window->show();
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    window->close();
    // Deferred deletions are carried out only when posted events are processed. Without this flush
    // the window would still exist and the null check would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// A TaFrm whose parent is a stay-on-top TWinFrm gets the hint too. A TaFrm with no parent does
// not.
TEST(TaFrm, DialogOfAWindowOnTopStaysOnTopToo) {
    TWinFrm list;
    TaFrm dialog(&list);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    TaFrm plain;
    EXPECT_FALSE(plain.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// PlaceOnFirstShow moves the 400×300 window to a chosen point. After show() the frame must still
// lie inside the available area. One point overhangs the bottom-right by 350×250 pixels; the other
// starts 300 left of and 200 above the area.
TEST(TaFrm, WindowPlacedPartlyOffTheScreenIsMovedOntoIt) {
    struct Placed : TaFrm {
        QPoint at;
        void PlaceOnFirstShow() override { move(at); }
    };
    // The available geometry leaves out the system's reserved areas, and the frame must fit within
    // it.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QPoint& at : {QPoint(area.right() - 50, area.bottom() - 50), QPoint(area.left() - 300, area.top() - 200)}) {
        Placed window;
        window.resize(400, 300);
        window.at = at;
        window.show();
        EXPECT_TRUE(area.contains(window.frameGeometry())) << at.x() << "," << at.y();
    }
}

// The push button comes first in the layout, yet the edit must receive the focus, and typed text
// must land in it.
TEST(TaFrm, OpensWithTheKeyboardInItsFirstField) {
    TaFrm window;
    auto* layout = new QVBoxLayout(&window);
    auto* button = new QPushButton("按钮", &window);
    auto* first = new QLineEdit(&window);
    layout->addWidget(button);
    layout->addWidget(first);
    window.show();
    // Focus is reported only for the active window, so the window is activated before focus is
    // checked.
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(QApplication::focusWidget(), first);
    QTest::keyClicks(QApplication::focusWidget(), "abc");
    EXPECT_EQ(first->text(), "abc");
}

// MessageBox runs modally and blocks. A zero-delay timer fires inside its loop, records the
// stay-on-top flag and the parent of the active modal widget, then closes it so MessageBox
// returns.
TEST(TMessageBoxMessenger, BoxShowsAboveTheWindowOnTopThatRaisedIt) {
    TWinFrm list;
    list.show();
    QApplication::setActiveWindow(&list);
    TMessageBoxMessenger messenger;
    bool onTop = false;
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        owner = box->parentWidget();
        box->close();
    });
    messenger.MessageBox("不能删除", {}, TMsgIcon::Information, TMsgButtons::Ok);
    EXPECT_TRUE(onTop);
    EXPECT_EQ(owner, &list);
}

// The band is built after the label was added, yet it must sit at index 0 of the layout. It is 50
// pixels high, spans the layout's inner width, and holds a bold 12-pixel caption named LblTitle1
// at (48,17).
TEST(TTitle1Fra, GoesFirstInItsParentsLayoutFiftyPixelsHigh) {
    QWidget parent;
    auto* layout = new QVBoxLayout(&parent);
    layout->addWidget(new QLabel(QStringLiteral("grid")));
    // Only the parent is passed and nothing here adds the band to the layout, so the band places
    // itself.
    auto* title = new TTitle1Fra(&parent, QStringLiteral("库存查询"));
    EXPECT_EQ(layout->itemAt(0)->widget(), title);
    parent.resize(400, 300);
    parent.show();
    EXPECT_EQ(title->height(), 50);
    // The expected width is the parent's contents width less the layout's left and right margins.
    EXPECT_EQ(title->width(), parent.contentsRect().width() - layout->contentsMargins().left()
                                  - layout->contentsMargins().right());
    QLabel* label = title->LblTitle1();
    EXPECT_EQ(label->objectName(), QStringLiteral("LblTitle1"));
    EXPECT_EQ(label->text(), QStringLiteral("库存查询"));
    EXPECT_EQ(label->pos(), QPoint(48, 17));
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->font().pixelSize(), 12);
}

// With no layout, the band keeps itself at the top, 50 high and as wide as the parent, both before
// and after the parent grows from 300 to 500.
TEST(TTitle1Fra, FollowsTheWidthOfAParentWithoutLayout) {
    QWidget parent;
    parent.resize(300, 200);
    auto* title = new TTitle1Fra(&parent, QStringLiteral("标题"));
    EXPECT_EQ(title->geometry(), QRect(0, 0, 300, 50));
    parent.show();
    parent.resize(500, 200);
    EXPECT_EQ(title->geometry(), QRect(0, 0, 500, 50));
}

#include "tst_BaseWindows.moc"
