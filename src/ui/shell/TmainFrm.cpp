/*
 * Builds and runs the program's main window. The constructor creates the desktop actions, the
 * desktop widgets, the icon context menu and the menu bar, in that order. Every menu entry and
 * every icon ends in Execute, which looks the name up in the Tmall facade; a name the facade lacks
 * becomes a disabled entry marked "尚未提供". Icon positions live in m_positions: SaveIconPositions
 * copies them out of ListView1 before each page change, AfterLogin reads the operator's saved
 * layout, and Relogin and CloseRoutine write layouts back through TOperator. Closing runs
 * CloseRoutine once, which closes the other windows, saves, counts the use, backs up and
 * disconnects.
 */
#include "ui/shell/TmainFrm.h"

#include "ui/shell/TDBConfigFrm.h"

#include "ui/shell/TDesktopIcons.h"
#include "ui/shell/TDesktopView.h"
#include "ui/shell/TLoginFrm.h"
#include "ui/shell/TProject.h"
#include "ui/shell/TTipFrm.h"
#include "ui/tools/LinkRunner.h"
#include "ui/tools/TDBUpgradeFrm.h"
#include "ui/tools/TToolsFrm.h"
#include "ui/base/TaFrm.h"
#include "ui/shell/Tmall.h"
#include "ui/base/TqyImgBtn.h"
#include "core/AppInfo.h"
#include "core/Errors.h"
#include "core/Messages.h"
#include "core/Rights.h"
#include "core/TCompany.h"
#include "core/TDatabase.h"
#include "core/TKeyValue.h"
#include "core/TOperator.h"
#include "tools/TBackup.h"
#include "tools/TLink.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QVBoxLayout>

namespace {

// Tooltip, status tip and hint text for any operation the facade has not registered.
const QString NotYetAvailable = QStringLiteral("尚未提供");

// Keys of the key-value store that switch start and close windows on.
constexpr int TipsKey = 1;

// The picture a page button shows when the program folder has none: the caption on a
// rounded plate, lighter when highlighted.
QPixmap DrawButtonPicture(const QString& caption, bool highlighted) {
    // The plate's rectangle is inset half a pixel and is one pixel smaller than the 112×34
    // picture, so the one-pixel outline falls inside the picture.
    QPixmap picture(112, 34);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1d, 0x4f, 0x8a), 1));
    p.setBrush(highlighted ? QColor(0xff, 0xd3, 0x6b) : QColor(0xe8, 0xf0, 0xfa));
    p.drawRoundedRect(QRectF(0.5, 0.5, 111, 33), 8, 8);
    QFont font = p.font();
    font.setPointSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x1d, 0x3c, 0x66));
    // The caption is centred on the whole picture, not on the inset plate.
    p.drawText(picture.rect(), Qt::AlignCenter, caption);
    return picture;
}

} // namespace

// The construction order matters. CreatePopupMenu connects to ListView1, made by CreateDesktop.
// CreateMenus fetches actions from ActionList1, filled by CreateActions. lblVersion1 exists only
// once CreateDesktop has run.
TmainFrm::TmainFrm(Tmall& mall, const QString& pictureFolder, QWidget* parent)
    : QMainWindow(parent), m_mall(mall), m_pictureFolder(pictureFolder) {
    setObjectName(QStringLiteral("mainFrm"));
    CreateActions();
    CreateDesktop();
    CreatePopupMenu();
    CreateMenus();
    setWindowTitle(AppInfo.Title); // the version is on the window itself
    lblVersion1->setText(AppInfo.VersionText);
    resize(1024, 720);
}

// One QAction per desktop action, stored in ActionList1 under its name and enabled only when the
// facade has that name. The tooltip falls back to the caption when the hint is empty: an available
// action with no hint gets its caption as tooltip and an empty status tip, while an unavailable
// one gets "尚未提供" for both.
void TmainFrm::CreateActions() {
    for (const TDesktopAction& desktopAction : DesktopActions()) {
        auto* action = new QAction(DesktopIcon(desktopAction.Icon), desktopAction.Caption, this);
        action->setObjectName(desktopAction.Name);
        const bool available = m_mall.Has(desktopAction.Name);
        const QString hint = available ? desktopAction.Hint : NotYetAvailable;
        action->setToolTip(hint.isEmpty() ? desktopAction.Caption : hint);
        action->setStatusTip(hint);
        action->setEnabled(available);
        // The lambda keeps its own copy of the name, so the handler does not depend on the loop
        // element once the loop has ended.
        const QString name = desktopAction.Name;
        connect(action, &QAction::triggered, this, [this, name] { Execute(name); });
        ActionList1.insert(name, action);
    }
}

// Names the facade lacks fall back to a disabled entry; the others trigger Execute with the
// operation name.
QAction* TmainFrm::AddEntry(QMenu* menu, const QString& caption, const QString& operationName) {
    if (!m_mall.Has(operationName)) return AddUnavailable(menu, caption);
    QAction* action = menu->addAction(caption);
    action->setObjectName(operationName);
    connect(action, &QAction::triggered, this, [this, operationName] { Execute(operationName); });
    return action;
}

// Runs the handler directly, without the facade, so the entry is always enabled when added. It
// returns the action so that callers can hide or disable it, as done for mnuUpgrade and "访问网站".
QAction* TmainFrm::AddHandler(QMenu* menu, const QString& caption, std::function<void()> handler) {
    QAction* action = menu->addAction(caption);
    connect(action, &QAction::triggered, this, std::move(handler));
    return action;
}

// A disabled entry with no handler, carrying the "尚未提供" tips.
QAction* TmainFrm::AddUnavailable(QMenu* menu, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setEnabled(false);
    action->setToolTip(NotYetAvailable);
    action->setStatusTip(NotYetAvailable);
    return action;
}

// Reuses the QAction objects from ActionList1, so a menu entry shares the enabled state and tips
// worked out in CreateActions.
void TmainFrm::AddDesktopActions(QMenu* menu, const QStringList& names) {
    for (const QString& name : names)
        menu->addAction(ActionList1.value(name));
}

void TmainFrm::CreateMenus() {
    QMenuBar* bar = menuBar();
    // Tooltips are turned on for every menu so the "尚未提供" hints of disabled entries appear on
    // hover.
    auto addMenu = [bar](const QString& caption) {
        QMenu* menu = bar->addMenu(caption);
        menu->setToolTipsVisible(true);
        return menu;
    };

    QMenu* file = addMenu(QStringLiteral("文件(&F)"));
    AddEntry(file, QStringLiteral("公司信息"), QStringLiteral("CompanyInfo"));
    AddEntry(file, QStringLiteral("操作员及权限"), QStringLiteral("Operators"));
    AddEntry(file, QStringLiteral("选项"), QStringLiteral("Options"));
    file->addSeparator();
    AddEntry(file, QStringLiteral("初始化数据..."), QStringLiteral("ClearData"));
    AddEntry(file, QStringLiteral("备份与恢复设置"), QStringLiteral("Backup"));
    // The upgrade dialog receives a callback. It closes this window, which runs CloseRoutine and
    // drops the connection, and then starts a fresh copy of the program. An EAbort from the dialog
    // ends the entry silently.
    mnuUpgrade = AddHandler(file, QStringLiteral("数据库升级工具..."), [this] {
        try {
            TDBUpgradeFrm::Execute(this, [this] {
                close(); // the close routine first, so that the new program finds the database free
                QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
            });
        } catch (const EAbort&) {
        }
    });
    mnuUpgrade->setVisible(false); // only sa sees it (AfterLogin)
    file->addSeparator();
    AddHandler(file, QStringLiteral("重新登陆"), [this] { Relogin(); });
    AddEntry(file, QStringLiteral("更改我的密码"), QStringLiteral("ChangePassword"));
    // Changing the connection goes straight to TDBConfigFrm, not through the facade.
    AddHandler(file, QStringLiteral("数据库连接..."), [this] { TDBConfigFrm::ChangeConnection(this); });
    file->addSeparator();
    AddHandler(file, QStringLiteral("退出系统"), [this] { close(); });

    QMenu* info = addMenu(QStringLiteral("资料(&I)"));
    // Starts with the same master-data actions as the fixed strip ListView2.
    AddDesktopActions(info, MasterDataActions());
    AddEntry(info, QStringLiteral("尺码设置"), QStringLiteral("Sizes"));
    // The tree editors of goods categories and sales districts, otherwise reached from the lists.
    info->addSeparator();
    AddEntry(info, QStringLiteral("货品分类"), QStringLiteral("WareCata"));
    AddEntry(info, QStringLiteral("区域设置"), QStringLiteral("District"));

    // These menus consist only of desktop actions, so their entries are greyed or enabled exactly
    // as in CreateActions.
    AddDesktopActions(addMenu(QStringLiteral("采购(&B)")),
                      {"BuyBillAction1", "BuyReportAction1", "BuySumAction1"});
    AddDesktopActions(addMenu(QStringLiteral("销售(&S)")),
                      {"SaleBillAction1", "SaleReportAction1", "SaleSumAction1", "SalemancutAction1"});
    AddDesktopActions(addMenu(QStringLiteral("仓库(&W)")),
                      {"MoveBillAction1", "RegulateBillAction1", "StockCarryAction1", "StockReportAction1",
                       "StockWarningAction1", "StockSumAction1", "WareBookAction1"});

    QMenu* finance = addMenu(QStringLiteral("财务(&N)"));
    QMenu* items = finance->addMenu(QStringLiteral("项目设置"));
    AddDesktopActions(items,
                      {"ShldinItemAction1", "ShldoutItemAction1", "IncomeItemAction1", "OutlayItemAction1"});
    finance->addSeparator();
    AddDesktopActions(finance,
                      {"PaymentAction1", "ShldoutBillAction1", "ShldoutFundAction1", "ShldoutBookAction1"});
    finance->addSeparator();
    AddDesktopActions(finance,
                      {"ReceiptBillAction1", "ShldinBillAction1", "ShldinFundAction1", "ShldinBookAction1"});
    finance->addSeparator();
    AddDesktopActions(finance, {"OutlayBillAction1", "IncomeBillAction1", "BnkTransferAction1",
                                "OutlayFindAction1", "BankFundAction1", "BankBookAction1"});

    QMenu* analysis = addMenu(QStringLiteral("分析(&A)"));
    // These names go through AddEntry, so they are looked up as facade operations and are disabled
    // when not registered.
    AddEntry(analysis, QStringLiteral("采购成本率"), QStringLiteral("BWCCRateAction1"));
    AddEntry(analysis, QStringLiteral("经营利润汇总表"), QStringLiteral("ProfitReportsAction1"));
    analysis->addSeparator();
    analysis->addAction(QStringLiteral("更多的分析可以定制..."));

    QMenu* tools = addMenu(QStringLiteral("工具(&T)"));
    AddHandler(tools, QStringLiteral("计事本"), [] { TProject::Notepad(); });
    AddHandler(tools, QStringLiteral("计算器"), [] { TProject::Calculator(); });
    tools->addSeparator();
    // The tools menu is rebuilt only when the settings dialog returns normally; an EAbort returns
    // before the rebuild.
    AddHandler(tools, QStringLiteral("设置工具..."), [this] {
        try {
            TToolsFrm::Execute(this);
        } catch (const EAbort&) {
            return;
        }
        RebuildToolsMenu();
    });
    tools->addSeparator();
    // mnuTools must be set before RebuildToolsMenu, which appends the link entries after the
    // separator just added.
    mnuTools = tools;
    RebuildToolsMenu();

    QMenu* help = addMenu(QStringLiteral("帮助(&H)"));
    AddUnavailable(help, QStringLiteral("首次使用"));
    AddHandler(help, QStringLiteral("帮助文件"), [] { TaFrm::ShowHelp(QStringLiteral("main")); });
    AddHandler(help, QStringLiteral("每日一贴"), [this] { ShowTips(); });
    AddHandler(help, QStringLiteral("常见问题"), [] { TaFrm::ShowHelp(QStringLiteral("faq")); });
    help->addSeparator();
    AddHandler(help, QStringLiteral("自述文件"), [] { TProject::ShowReadme(); });
    AddHandler(help, QStringLiteral("最新功能"), [] { TProject::ShowWhatsNew(); });
    help->addSeparator();
    AddHandler(help, QStringLiteral("访问网站"), [] {
        TProject::OpenWebSite();
    })->setEnabled(!AppInfo.WebAddress.isEmpty());
    AddHandler(help, QStringLiteral("发送邮件"), [] { TProject::SendMail(); });
    AddUnavailable(help, QStringLiteral("意见反馈"));
    help->addSeparator();
    AddHandler(help, QStringLiteral("关于..."), [] { TProject::ShowAbout(); });
}

// Removes the previously added link entries, with deletion deferred to the event loop, then
// appends one entry per row of TLinkSet, titled with its title field and using its note as tooltip
// and status tip.
void TmainFrm::RebuildToolsMenu() {
    for (QAction* action : m_linkActions) {
        mnuTools->removeAction(action);
        action->deleteLater();
    }
    m_linkActions.clear();
    // Without a connection the menu keeps only its fixed entries.
    if (!Database.Connected()) return;
    TLinkSet links;
    for (int r = 0; r < links.RecordCount(); ++r) {
        const int id = links.DataSet()->CellValue(r, links.IdFld->Index()).toInt();
        QAction* action = mnuTools->addAction(links.DataSet()->CellValue(r, links.TitleFld->Index()).toString());
        const QString note = links.DataSet()->CellValue(r, links.NoteFld->Index()).toString();
        action->setToolTip(note);
        action->setStatusTip(note);
        // The handler captures only the id and loads the link when clicked, so it runs the link as
        // currently stored; if Load fails, nothing runs.
        connect(action, &QAction::triggered, this, [id] {
            TLink link;
            if (link.Load(id)) RunLink(link);
        });
        m_linkActions << action;
    }
}

// Looks for pictureName+"A" (normal) and pictureName+"B" (highlighted) in the picture folder; for
// example, "Z003" gives "Z003A" and "Z003B". An unreadable file shows the reader's error and is
// replaced by a drawn picture, as is a missing file, silently.
void TmainFrm::LoadButtonPictures(TqyImgBtn* button, const QString& pictureName, const QString& caption) {
    QPixmap pictures[2]; // normal "A", highlighted "B"
    const QString suffixes[2] = {QStringLiteral("A"), QStringLiteral("B")};
    for (int i = 0; i < 2; ++i) {
        const QString path = QDir(m_pictureFolder).filePath(pictureName + suffixes[i]);
        if (QFileInfo::exists(path)) {
            // The format is named explicitly because the file names carry no extension.
            QImageReader reader(path, "jpg");
            const QImage image = reader.read();
            if (image.isNull())
                ShowInfo(pictureName + suffixes[i] + QStringLiteral(":") + reader.errorString());
            else
                pictures[i] = QPixmap::fromImage(image);
        }
        // Without the file the button draws its own picture.
        if (pictures[i].isNull()) pictures[i] = DrawButtonPicture(caption, i == 1);
    }
    button->SetPictures(pictures[0], pictures[1]);
    button->setToolTip(caption);
    // Hover hints appear only while Highlight() is true, which ShowPage sets for the button of the
    // page not shown.
    connect(button, &TqyImgBtn::MouseEntered, this, [this, button] {
        if (button->Highlight()) lblHint2->setText(button->toolTip());
    });
    connect(button, &TqyImgBtn::MouseLeft, this, [this, button] {
        if (button->Highlight()) lblHint2->clear();
    });
}

// Stacks the title band, the page-button band, ListView1, the fixed-height strip ListView2 and the
// bottom band. ListView1 alone has stretch 1, so it takes all the remaining height.
void TmainFrm::CreateDesktop() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    imgTop1 = new QFrame(central);
    imgTop1->setObjectName(QStringLiteral("imgTop1"));
    imgTop1->setStyleSheet(QStringLiteral(
        "#imgTop1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1d4f8a, stop:1 #4f8fd1); }"
        "#imgTop1 QLabel { color: white; }"));
    auto* top = new QHBoxLayout(imgTop1);
    top->setContentsMargins(16, 8, 16, 8);
    // The title is a non-highlighting image button whose click opens the web site.
    imgTitle1 = new TqyImgBtn(imgTop1);
    imgTitle1->setText(AppInfo.Title);
    imgTitle1->SetHighlight(false);
    QFont titleFont = imgTitle1->font();
    titleFont.setPointSize(20);
    titleFont.setBold(true);
    imgTitle1->setFont(titleFont);
    connect(imgTitle1, &TqyImgBtn::clicked, this, [] { TProject::OpenWebSite(); });
    top->addWidget(imgTitle1);
    top->addSpacing(40);
    auto* hints = new QVBoxLayout;
    lblHint1 = new QLabel(imgTop1);
    QFont hintFont = lblHint1->font();
    hintFont.setBold(true);
    lblHint1->setFont(hintFont);
    lblHint2 = new QLabel(imgTop1);
    hints->addWidget(lblHint1);
    hints->addWidget(lblHint2);
    // Stretch 1 lets the hint labels take the rest of the title row.
    top->addLayout(hints, 1);
    column->addWidget(imgTop1);

    imgNav1 = new QFrame(central);
    imgNav1->setObjectName(QStringLiteral("imgNav1"));
    imgNav1->setStyleSheet(
        QStringLiteral("#imgNav1 { background: #d6e4f5; border-bottom: 1px solid #9fb8d8; }"));
    auto* nav = new QHBoxLayout(imgNav1);
    nav->setContentsMargins(12, 4, 12, 4);
    imgJxc1 = new TqyImgBtn(imgNav1);
    imgFinance1 = new TqyImgBtn(imgNav1);
    imgExit1 = new TqyImgBtn(imgNav1);
    LoadButtonPictures(imgJxc1, QStringLiteral("Z003"), QStringLiteral("进销存"));
    LoadButtonPictures(imgFinance1, QStringLiteral("Z004"), QStringLiteral("财务"));
    LoadButtonPictures(imgExit1, QStringLiteral("Z001"), QStringLiteral("退出"));
    connect(imgJxc1, &TqyImgBtn::clicked, this, [this] { ShowPage(TDesktopPage::Trade); });
    connect(imgFinance1, &TqyImgBtn::clicked, this, [this] { ShowPage(TDesktopPage::Finance); });
    // The exit button closes the window, which runs closeEvent and so CloseRoutine.
    connect(imgExit1, &TqyImgBtn::clicked, this, &QWidget::close);
    nav->addWidget(imgJxc1);
    nav->addWidget(imgFinance1);
    nav->addStretch(1);
    nav->addWidget(imgExit1);
    column->addWidget(imgNav1);

    // The context-menu policy hands right-clicks on ListView1 to the handler connected in
    // CreatePopupMenu.
    ListView1 = new TDesktopView(TDesktopView::TKind::FreePage, central);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(ListView1, 1);

    ListView2 = new TDesktopView(TDesktopView::TKind::Strip, central);
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView2->setFixedHeight(96);
    ListView2->setStyleSheet(
        QStringLiteral("#ListView2 { background: #eef3f9; border-top: 1px solid #9fb8d8; }"));
    // The strip is filled once, here, and ShowPage never touches it. Every name in
    // MasterDataActions must have a desktop action, because the lookup result is dereferenced.
    for (const QString& name : MasterDataActions())
        ListView2->AddIcon(*FindDesktopAction(name), m_mall.Has(name));
    column->addWidget(ListView2);

    imgBtm1 = new QFrame(central);
    imgBtm1->setObjectName(QStringLiteral("imgBtm1"));
    imgBtm1->setStyleSheet(
        QStringLiteral("#imgBtm1 { background: #1d4f8a; } #imgBtm1 QLabel { color: white; }"));
    auto* bottom = new QHBoxLayout(imgBtm1);
    bottom->setContentsMargins(12, 3, 12, 3);
    bottom->addStretch(1);
    lblVersion1 = new QLabel(imgBtm1);
    bottom->addWidget(lblVersion1);
    column->addWidget(imgBtm1);
    setCentralWidget(central);

    // Both views share the same handlers: a selection change updates the hint labels, and a double
    // click opens the icon.
    for (TDesktopView* view : {ListView1, ListView2}) {
        connect(view, &QListWidget::itemSelectionChanged, this, [this, view] { ShowIconHint(view); });
        connect(view, &QListWidget::itemDoubleClicked, this, &TmainFrm::OpenIcon);
    }
    // The greeting uses Operator.LoginId as it stands now; AfterLogin resets the hints again.
    ResetHints();
}

// Context menu for ListView1 only. The spacing entries are hidden and the three desktop-setting
// entries stay disabled. Before each showing, the entries are enabled by selection count: with
// three icons selected, "打开" is off and both alignments are on; with one, only "打开" is on.
void TmainFrm::CreatePopupMenu() {
    PopupMenu1 = new QMenu(this);
    QAction* open = PopupMenu1->addAction(QStringLiteral("打开"));
    QAction* alignTop = PopupMenu1->addAction(QStringLiteral("顶对齐"));
    QAction* alignLeft = PopupMenu1->addAction(QStringLiteral("左对齐"));
    QAction* spaceAcross = PopupMenu1->addAction(QStringLiteral("水平均距"));
    QAction* spaceDown = PopupMenu1->addAction(QStringLiteral("垂直均距"));
    spaceAcross->setVisible(false);
    spaceDown->setVisible(false);
    PopupMenu1->addSeparator();
    for (const QString& caption : {QStringLiteral("设置我的桌面"), QStringLiteral("从我的桌面中删除"),
                                   QStringLiteral("重新排列我的桌面")})
        PopupMenu1->addAction(caption)->setEnabled(false);
    connect(open, &QAction::triggered, this, [this] {
        const QList<QListWidgetItem*> selected = ListView1->selectedItems();
        if (selected.size() == 1) OpenIcon(selected.first());
    });
    connect(alignTop, &QAction::triggered, this, [this] { ListView1->AlignSelected(Qt::TopEdge); });
    connect(alignLeft, &QAction::triggered, this, [this] { ListView1->AlignSelected(Qt::LeftEdge); });
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this, open, alignTop, alignLeft] {
        const qsizetype selected = ListView1->selectedItems().size();
        open->setEnabled(selected == 1);
        alignTop->setEnabled(selected >= 2);
        alignLeft->setEnabled(selected >= 2);
    });
    // pos arrives in viewport coordinates and is mapped to the screen for popup.
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(ListView1->viewport()->mapToGlobal(pos)); });
}

// The login dialog gets this window as parent only once it is visible, so the first login at start
// has no parent. On failure the desktop is left untouched.
bool TmainFrm::Login(bool allowAutomatic, const QStringList& arguments) {
    if (!TLoginFrm::Login(allowAutomatic, arguments, isVisible() ? this : nullptr)) return false;
    AfterLogin();
    return true;
}

// The current page's positions and a text snapshot are taken before the dialog, because AfterLogin
// replaces m_positions. A cancelled login changes nothing. The snapshot is saved only when a
// different, non-empty operator id was logged in.
void TmainFrm::Relogin() {
    const QString previous = Operator.LoginId;
    SaveIconPositions();
    const QString previousLayout = m_positions.Text();
    if (!TLoginFrm::Login(false, {}, this)) return;
    // Without this the icons the previous operator moved since login would fall back.
    if (!previous.isEmpty() && previous != Operator.LoginId)
        TOperator::SaveDesktopLayout(previous, previousLayout);
    AfterLogin();
}

// The upgrade entry is shown only while the operator is sa.
void TmainFrm::AfterLogin() {
    mnuUpgrade->setVisible(Operator.IsSa());
    // The icons on the page belong to the previous layout: empty the page before reading.
    ListView1->clear();
    m_positions.Read(TOperator::DesktopLayout(Operator.LoginId));
    // ShowPage begins with SaveIconPositions; because ListView1 was emptied first, the old page's
    // icons cannot overwrite the layout just read.
    ShowPage(TDesktopPage::Trade);
    ResetHints();
}

// The current page's button shows its highlighted picture with Highlight off; the other button
// shows its normal picture with Highlight on, so only that one gives a hover hint. The page is
// then refilled, and saved positions are applied only to names in m_positions, while the others
// keep the placement AddIcon gave them.
void TmainFrm::ShowPage(TDesktopPage page) {
    TqyImgBtn* shown = page == TDesktopPage::Trade ? imgJxc1 : imgFinance1;
    TqyImgBtn* other = page == TDesktopPage::Trade ? imgFinance1 : imgJxc1;
    other->SetHighlight(true);
    other->setPixmap(other->NormalPicture());
    shown->SetHighlight(false);
    shown->setPixmap(shown->HighlightedPicture());

    SaveIconPositions();
    ListView1->clear();
    for (const QString& name : DesktopPageActions(page))
        ListView1->AddIcon(*FindDesktopAction(name), m_mall.Has(name));
    for (int i = 0; i < ListView1->count(); ++i) {
        QListWidgetItem* item = ListView1->item(i);
        const QString name = TDesktopView::ActionName(item);
        if (m_positions.Contains(name)) ListView1->SetIconPosition(item, m_positions.Position(name));
    }
    m_page = page;
    ResetHints();
}

// Only entries for icons now on the page are overwritten; entries for the other page's icons stay,
// so m_positions holds both pages.
void TmainFrm::SaveIconPositions() {
    for (int i = 0; i < ListView1->count(); ++i) {
        QListWidgetItem* item = ListView1->item(i);
        m_positions.SetPosition(TDesktopView::ActionName(item), ListView1->IconPosition(item));
    }
}

// An empty operation returns false and does nothing. An EAbort is swallowed and still counts as
// true; any other exception reaches the caller.
bool TmainFrm::Execute(const QString& operationName) {
    const Tmall::TOperation operation = m_mall.Operation(operationName);
    if (!operation) return false;
    try {
        operation(this);
    } catch (const EAbort&) {
        // The refusal has been shown; nothing opens.
    }
    return true;
}

// For an unavailable function, both hint labels and a message show why, for example "\"X\"尚未提供.";
// without a desktop action the raw name is used.
void TmainFrm::OpenIcon(QListWidgetItem* item) {
    const QString name = TDesktopView::ActionName(item);
    // A function not yet available says so, as its selection does, rather than doing nothing.
    if (!m_mall.Has(name)) {
        const TDesktopAction* action = FindDesktopAction(name);
        lblHint1->setText(action ? action->Caption : QString());
        lblHint2->setText(NotYetAvailable);
        ShowInfo(QStringLiteral("\"%1\"%2.").arg(action ? action->Caption : name, NotYetAvailable));
        return;
    }
    Execute(name);
}

// Greets the logged-in operator by login id and prompts for a choice.
void TmainFrm::ResetHints() {
    lblHint1->setText(QStringLiteral("%1: 您好! 欢迎您使用本系统.").arg(Operator.LoginId));
    lblHint2->setText(QStringLiteral("请从桌面或菜单中选择您要的操作."));
}

// The current item may be unselected, for example after it was deselected, so the first selected
// item is used instead. With no item, or an unknown name, the greeting returns.
void TmainFrm::ShowIconHint(TDesktopView* view) {
    QListWidgetItem* item = view->currentItem();
    if (!item || !item->isSelected()) item = view->selectedItems().value(0);
    const TDesktopAction* action = item ? FindDesktopAction(TDesktopView::ActionName(item)) : nullptr;
    if (!action) {
        ResetHints();
        return;
    }
    lblHint1->setText(action->Caption);
    lblHint2->setText(m_mall.Has(action->Name) ? action->Hint : NotYetAvailable);
}

// The window is maximised before any dialog opens. The tips follow only when the stored flag under
// TipsKey is true, and the flag defaults to false.
void TmainFrm::StartRoutine() {
    showMaximized();
    if (Operator.HasRight(Right::Company) && !Company.HasName()) Execute(QStringLiteral("CompanyInfo"));
    if (TKeyValue::GetBool(TipsKey, false)) ShowTips();
}

void TmainFrm::ShowTips() {
    TTipFrm::Execute(this);
}

void TmainFrm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The page laid out while the window was hidden flowed its icons into a narrow column and
    // keeps that tall scroll area; laying it out again at the real size keeps the positions.
    if (!m_shown && ListView1->count() > 0) ShowPage(m_page);
    // Set after the check, so the relayout happens on the first show only.
    m_shown = true;
}

// m_closed makes CloseRoutine run once even if close is requested again, as the upgrade callback
// does. The event is always accepted, so closing cannot be cancelled here.
void TmainFrm::closeEvent(QCloseEvent* event) {
    if (!m_closed) {
        m_closed = true;
        CloseRoutine();
    }
    event->accept();
}

void TmainFrm::CloseRoutine() {
    // Last opened first, as the windows are stacked; each may still ask about unsaved work.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if (*it != this && (*it)->isVisible() && !(*it)->inherits("QMenu")) (*it)->close();
    // Windows that delete themselves on close are destroyed now, before the connection is closed
    // below, rather than later in the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    hide();

    // Without a connection nothing is saved, counted or backed up.
    if (!Database.Connected()) return;
    // A failing statement must not keep the program from closing: report it and go on.
    try {
        SaveIconPositions();
        if (!Operator.LoginId.isEmpty()) TOperator::SaveDesktopLayout(Operator.LoginId, m_positions.Text());
    } catch (const Exception& e) {
        ShowInfo(e.Message());
    }
    try {
        // Each completed close raises the company's use count by one.
        Company.SetUseCount(Company.UseCount + 1);
    } catch (const Exception& e) {
        ShowInfo(e.Message());
    }
    TBackup::AutoBackup(); // shows its own failure and never keeps the program open
    // The connection is closed last, after the layout, the count and the backup have used it.
    Database.SetConnected(false);
}
