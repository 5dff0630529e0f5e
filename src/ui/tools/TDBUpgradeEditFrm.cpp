/*
 * Edits the script text of each version in a TUpgradeSet held by reference. The list shows the
 * version names and the memo shows the located version's script. m_shown records which list row
 * the memo text belongs to. KeepMemo writes the memo back to that version on a row change, a
 * focus-out, add, test and OK. Nothing is saved until accept calls SaveAll.
 */
#include "ui/tools/TDBUpgradeEditFrm.h"

#include "core/Errors.h"
#include "core/Messages.h"
#include "core/TConfiger.h"
#include "tools/TUpgradeScript.h"
#include "tools/TUpgradeSet.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDBUpgradeEditFrm::TDBUpgradeEditFrm(TUpgradeSet& scripts, const QString& version, QWidget* parent)
    : TADlgFrm(parent), m_scripts(scripts) {
    setObjectName(QStringLiteral("DBUpgradeEditFrm"));
    setWindowTitle(QStringLiteral("升级配置"));
    setSizeGripEnabled(true);
    auto* row = new QHBoxLayout(ClientArea());
    auto* left = new QVBoxLayout;
    lstVersions = new QListWidget(ClientArea());
    lstVersions->setObjectName(QStringLiteral("lstVersions"));
    lstVersions->setMaximumWidth(200);
    left->addWidget(lstVersions, 1);
    btnAdd = new QPushButton(QStringLiteral("新增"), ClientArea());
    btnRename = new QPushButton(QStringLiteral("重命名"), ClientArea());
    btnDelete = new QPushButton(QStringLiteral("删除"), ClientArea());
    btnTest = new QPushButton(QStringLiteral("测试"), ClientArea());
    for (QPushButton* b : {btnAdd, btnRename, btnDelete, btnTest}) left->addWidget(b);
    row->addLayout(left);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("SQL脚本(Access第一行填文件名,SQL第一行填数据库名,//注释,msg:信息)"),
                                ClientArea()));
    memSql = new QPlainTextEdit(ClientArea());
    memSql->setObjectName(QStringLiteral("memSql"));
    // The filter lets eventFilter store the memo's text when the memo loses focus.
    memSql->installEventFilter(this);
    right->addWidget(memSql, 1);
    row->addLayout(right, 1);
    resize(900, 600);

    AskVersion = [this](const QString& current) {
        return QInputDialog::getText(this, QStringLiteral("新增"), QStringLiteral("版本代号 "), QLineEdit::Normal, current)
            .trimmed();
    };
    connect(btnAdd, &QPushButton::clicked, this, &TDBUpgradeEditFrm::AddClick);
    connect(btnRename, &QPushButton::clicked, this, &TDBUpgradeEditFrm::RenameClick);
    connect(btnDelete, &QPushButton::clicked, this, &TDBUpgradeEditFrm::DeleteClick);
    connect(btnTest, &QPushButton::clicked, this, &TDBUpgradeEditFrm::TestClick);
    connect(memSql, &QPlainTextEdit::textChanged, this, &TDBUpgradeEditFrm::UpdateButtons);
    // KeepMemo must run before ShowSelected: m_shown still points at the row being left, so its
    // edits are stored before the memo is overwritten.
    connect(lstVersions, &QListWidget::currentRowChanged, this, [this] {
        KeepMemo();
        ShowSelected();
    });

    lstVersions->addItems(m_scripts.Versions());
    const int start = int(m_scripts.Versions().indexOf(version));
    // A version not found in the set opens on the first row. The explicit ShowSelected below
    // covers the case where no row-change signal fires, such as an empty list.
    lstVersions->setCurrentRow(start >= 0 ? start : 0);
    ShowSelected();
}

void TDBUpgradeEditFrm::ShowSelected() {
    const QListWidgetItem* item = lstVersions->currentItem();
    m_shown = -1;
    // The script field is read only after LocateVersion succeeds, and every method here locates
    // the version before touching its script.
    if (item && m_scripts.LocateVersion(item->text())) {
        memSql->setPlainText(m_scripts.SqlTextFld->AsString());
        m_shown = lstVersions->currentRow();
    } else {
        memSql->clear();
    }
    // With nothing shown the memo is empty, read-only and disabled, so no text can be typed
    // without a version to own it.
    memSql->setReadOnly(m_shown < 0);
    memSql->setEnabled(m_shown >= 0);
    UpdateButtons();
}

void TDBUpgradeEditFrm::KeepMemo() {
    // The script is written back only when the text differs, so focus changes without edits leave
    // the set untouched.
    if (m_shown < 0 || m_shown >= lstVersions->count()) return;
    if (!m_scripts.LocateVersion(lstVersions->item(m_shown)->text())) return;
    if (m_scripts.SqlTextFld->AsString() != memSql->toPlainText()) m_scripts.SetCurrentScript(memSql->toPlainText());
}

void TDBUpgradeEditFrm::UpdateButtons() { btnTest->setEnabled(!memSql->toPlainText().isEmpty()); }

bool TDBUpgradeEditFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memSql && event->type() == QEvent::FocusOut) KeepMemo();
    return TADlgFrm::eventFilter(watched, event);
}

void TDBUpgradeEditFrm::AddClick() {
    const QString name = AskVersion(QString());
    if (name.isEmpty()) return;
    KeepMemo();
    m_scripts.AddVersion(name);
    lstVersions->addItem(name);
    lstVersions->setCurrentRow(lstVersions->count() - 1);
}

void TDBUpgradeEditFrm::RenameClick() {
    QListWidgetItem* item = lstVersions->currentItem();
    if (!item) return;
    const QString name = AskVersion(item->text());
    if (name.isEmpty() || !m_scripts.LocateVersion(item->text())) return;
    m_scripts.RenameCurrent(name);
    item->setText(name);
}

void TDBUpgradeEditFrm::DeleteClick() {
    QListWidgetItem* item = lstVersions->currentItem();
    if (!item || !m_scripts.LocateVersion(item->text())) return;
    m_scripts.DeleteCurrent();
    // m_shown is reset before the item is removed. takeItem can move the current row, and KeepMemo
    // would otherwise write the deleted version's text into whatever version now sits at the old
    // row index.
    m_shown = -1;
    delete lstVersions->takeItem(lstVersions->row(item));
    ShowSelected();
}

void TDBUpgradeEditFrm::TestClick() {
    if (!lstVersions->currentItem()) {
        ShowInfo(QStringLiteral("必须选择一个版本"));
        return;
    }
    KeepMemo();
    // Run gets the memo text directly. A false result shows nothing here, and EAbort is swallowed
    // so the dialog stays as it was.
    try {
        if (TUpgradeScript::Run(memSql->toPlainText(), TConfiger::ProgramFolder()))
            ShowInfo(QStringLiteral("OK! 测试成功!!!"));
    } catch (const EAbort&) {
    }
}

void TDBUpgradeEditFrm::accept() {
    // Stores edits not yet caught by a row change or a focus-out. A save error keeps the dialog
    // open.
    KeepMemo();
    try {
        m_scripts.SaveAll();
    } catch (const Exception& e) {
        ShowInfo(e.Message());
        return;
    }
    ShowInfo(QStringLiteral("保存成功"));
    TADlgFrm::accept();
}
