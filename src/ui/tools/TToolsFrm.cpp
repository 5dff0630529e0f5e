/*
 * Lists the tools-menu links and lets the user create, edit and delete them through
 * TToolEditorFrm. Each list item shows a link's title and keeps its Id in Qt::UserRole. Edit and
 * delete read that Id through SelectedId, load the link again and act on the loaded copy. Creating
 * reloads the whole list, while editing and deleting patch only the current item.
 */
#include "ui/tools/TToolsFrm.h"

#include "ui/tools/TToolEditorFrm.h"
#include "core/Errors.h"
#include "core/Messages.h"
#include "core/Rights.h"
#include "core/TOperator.h"
#include "tools/TLink.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TToolsFrm::TToolsFrm(QWidget* parent) : TADlgFrm(parent) {
    setObjectName(QStringLiteral("ToolsFrm"));
    setWindowTitle(QStringLiteral("工具菜单设置"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* createRow = new QHBoxLayout;
    createRow->addWidget(new QLabel(QStringLiteral("要新建链接，请单击“创建新链接”按钮。"), ClientArea()), 1);
    btnCreate = new QPushButton(QStringLiteral("创建新链接..."), ClientArea());
    createRow->addWidget(btnCreate);
    column->addLayout(createRow);
    auto* hint = new QLabel(QStringLiteral("要删除或修改项目，请先选定列表中的项目，然后单击“删除”或“属性”按钮"),
                            ClientArea());
    hint->setWordWrap(true);
    column->addWidget(hint);
    lstLinks = new QListWidget(ClientArea());
    lstLinks->setObjectName(QStringLiteral("lstLinks"));
    column->addWidget(lstLinks, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnDelete = new QPushButton(QStringLiteral("删除(&D)"), ClientArea());
    btnProperties = new QPushButton(QStringLiteral("属性..."), ClientArea());
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnProperties);
    column->addLayout(buttons);
    setMinimumSize(460, 360);
    // Each link is stored by the editor as soon as its OK succeeds, so there is nothing for Cancel
    // to undo.
    CancelBtn()->hide();

    connect(btnCreate, &QPushButton::clicked, this, &TToolsFrm::CreateClick);
    connect(btnProperties, &QPushButton::clicked, this, &TToolsFrm::PropertiesClick);
    connect(btnDelete, &QPushButton::clicked, this, &TToolsFrm::DeleteClick);
    connect(lstLinks, &QListWidget::itemDoubleClicked, this, &TToolsFrm::PropertiesClick);
    Reload();
}

void TToolsFrm::Reload() {
    lstLinks->clear();
    TLinkSet links;
    for (int r = 0; r < links.RecordCount(); ++r) {
        // The Id kept in UserRole, not the row position, is what the later actions use to find the
        // link.
        auto* item = new QListWidgetItem(links.DataSet()->CellValue(r, links.TitleFld->Index()).toString(), lstLinks);
        item->setData(Qt::UserRole, links.DataSet()->CellValue(r, links.IdFld->Index()));
    }
}

int TToolsFrm::SelectedId() const {
    const QListWidgetItem* item = lstLinks->currentItem();
    // An item that is current but not selected counts as no selection. The message is shown before
    // returning -1.
    if (item && item->isSelected()) return item->data(Qt::UserRole).toInt();
    MessageBox(QStringLiteral("请先从列表中选中一个项目再操作."), QStringLiteral("提示"), TMsgIcon::Information);
    return -1;
}

void TToolsFrm::CreateClick() {
    TLink link;
    // A new link only gets its Id when it is inserted, so the list is rebuilt rather than patched.
    if (TToolEditorFrm::Execute(link, this)) Reload();
}

void TToolsFrm::PropertiesClick() {
    const int id = SelectedId();
    TLink link;
    // A missing selection was already reported by SelectedId; a failed Load returns silently.
    if (id < 0 || !link.Load(id)) return;
    // The editor is modal, so the current item is still the one that was edited and only its title
    // needs refreshing.
    if (TToolEditorFrm::Execute(link, this)) lstLinks->currentItem()->setText(link.Title);
}

void TToolsFrm::DeleteClick() {
    const int id = SelectedId();
    if (id < 0 || !ConfirmDelete(lstLinks->currentItem()->text())) return;
    TLink link;
    // The row is removed only when both loading and deleting succeed. takeItem detaches the item,
    // and delete frees it.
    if (link.Load(id) && link.Delete()) delete lstLinks->takeItem(lstLinks->currentRow());
}

void TToolsFrm::Execute(QWidget* parent) {
    // The right is checked before the window is built.
    Operator.RequireRight(Right::ToolsMenu);
    TToolsFrm window(parent);
    window.exec();
}
