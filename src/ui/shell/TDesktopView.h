#pragma once
// An icon list of the desktop: large icons, each carrying its action's name. The desktop page
// lets icons sit anywhere and be dragged (every selected icon moves by the drag distance);
// the master-data strip lays them out in one fixed row.

#include <QListWidget>

struct TDesktopAction;

class TDesktopView : public QListWidget {
    Q_OBJECT
public:
    enum class TKind { FreePage, Strip };
    explicit TDesktopView(TKind kind, QWidget* parent = nullptr);

    // Adds the action's icon at the end; `available` false marks it "尚未提供" in its tip.
    QListWidgetItem* AddIcon(const TDesktopAction& action, bool available);
    // The action name an icon carries.
    static QString ActionName(const QListWidgetItem* item);
    QListWidgetItem* FindIcon(const QString& actionName) const;

    // Positions are the icon's top-left corner in the page's own coordinates.
    QPoint IconPosition(const QListWidgetItem* item) const;
    void SetIconPosition(QListWidgetItem* item, const QPoint& position);
    // Gives every selected icon the top (or left) of the current selected icon.
    void AlignSelected(Qt::Edge edge);
};
