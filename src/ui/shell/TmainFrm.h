#pragma once
// The program's single top-level window: the main menu, the desktop of large icons (a trade and
// a finance page, and the fixed master-data strip), the page buttons and the hint labels.
// Every function is opened through the facade; icon positions are kept per operator.

#include "ui/shell/TDesktopActions.h"
#include "ui/shell/TDesktopPositions.h"

#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QListWidgetItem;
class QMenu;
class TDesktopView;
class Tmall;
class TqyImgBtn;

class TmainFrm : public QMainWindow {
    Q_OBJECT
public:
    // `pictureFolder` holds the page buttons' pictures (Z003A, Z003B...); the facade is not owned.
    TmainFrm(Tmall& mall, const QString& pictureFolder, QWidget* parent = nullptr);

    // Logs in (see TLoginFrm::Login), then lays the desktop out for that operator and shows
    // the trade page. False when nobody logged in.
    bool Login(bool allowAutomatic, const QStringList& arguments);
    // "重新登陆": the previous operator's arrangement is saved before the new one is read.
    void Relogin();
    // After the window is first shown: maximise, then the company dialog when the firm has no
    // name yet and the operator may edit it, then the tips when they are on.
    void StartRoutine();

    void ShowPage(TDesktopPage page);
    TDesktopPage CurrentPage() const { return m_page; }
    // Runs the facade operation of a menu entry or desktop action; false when it has none.
    // A refused right ends the operation silently after its message.
    bool Execute(const QString& operationName);
    // Copies the positions of the icons now on the page into the position table.
    void SaveIconPositions();
    const TDesktopPositions& Positions() const { return m_positions; }
    QAction* Action(const QString& name) const { return ActionList1.value(name); }

    TqyImgBtn* imgJxc1;
    TqyImgBtn* imgFinance1;
    TqyImgBtn* imgExit1;
    TqyImgBtn* imgTitle1;
    QFrame* imgTop1;
    QFrame* imgNav1;
    QFrame* imgBtm1;
    QLabel* lblHint1;
    QLabel* lblHint2;
    QLabel* lblVersion1;
    TDesktopView* ListView1;
    TDesktopView* ListView2;
    QMenu* PopupMenu1;
    QAction* mnuUpgrade; // "数据库升级工具...", shown to sa only
    QMenu* mnuTools;     // "工具(&T)": Notepad, the calculator, then one entry per link
    // Lists the links of the table link at the end of the tools menu again.
    void RebuildToolsMenu();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateDesktop();
    void CreatePopupMenu();
    void LoadButtonPictures(TqyImgBtn* button, const QString& pictureName, const QString& caption);
    QAction* AddEntry(QMenu* menu, const QString& caption, const QString& operationName);
    QAction* AddHandler(QMenu* menu, const QString& caption, std::function<void()> handler);
    QAction* AddUnavailable(QMenu* menu, const QString& caption);
    void AddDesktopActions(QMenu* menu, const QStringList& names);
    void AfterLogin();
    void ResetHints();
    void ShowIconHint(TDesktopView* view);
    void OpenIcon(QListWidgetItem* item);
    void ShowTips();
    // Closes the other windows, saves the layout, counts the use and closes the connection.
    void CloseRoutine();

    Tmall& m_mall;
    QString m_pictureFolder;
    QHash<QString, QAction*> ActionList1;
    QList<QAction*> m_linkActions;
    TDesktopPositions m_positions;
    TDesktopPage m_page = TDesktopPage::Trade;
    bool m_closed = false;
    bool m_shown = false;
};
