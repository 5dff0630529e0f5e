#pragma once
// The functions of the desktop and the main menu: one named action each, with its caption,
// hint and icon number, and the order of the icons on the two desktop pages and the strip.

#include <QList>
#include <QString>
#include <QStringList>

struct TDesktopAction {
    QString Name;    // the action's component name, e.g. "BuyBillAction1"
    QString Caption; // the menu and icon text
    QString Hint;    // shown under the caption when the icon is selected; may be empty
    int Icon;        // index into the desktop's icon set
};

// Every action, in the action list's order (the order of the saved layout lines).
const QList<TDesktopAction>& DesktopActions();
// The action of that name; nullptr when there is none.
const TDesktopAction* FindDesktopAction(const QString& name);

enum class TDesktopPage { Trade, Finance };
// The icons of a page and of the fixed master-data strip, in their order.
const QStringList& DesktopPageActions(TDesktopPage page);
const QStringList& MasterDataActions();
