/*
 * Edits one tools-menu link in a dialog. The constructor fills the controls from the given TLink,
 * and KindChanged keeps the file edit, the browse button and the address label in step with the
 * chosen kind. accept rebuilds a TLink from the trimmed texts, checks it with Problems, then
 * inserts or updates it. m_link is replaced and the dialog closed only after a successful store,
 * so Execute copies a changed link back only when it returns true.
 */
#include "ui/tools/TToolEditorFrm.h"

#include "core/Errors.h"
#include "core/Messages.h"

#include <QFileDialog>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TToolEditorFrm::TToolEditorFrm(const TLink& link, QWidget* parent) : TADlgFrm(parent), m_link(link) {
    setObjectName(QStringLiteral("ToolEditorFrm"));
    setWindowTitle(QStringLiteral("工具属性"));
    auto* grid = new QGridLayout(ClientArea());
    edtTitle = new QLineEdit(ClientArea());
    edtTitle->setMaxLength(100);
    grid->addWidget(new QLabel(QStringLiteral("标题"), ClientArea()), 0, 0);
    grid->addWidget(edtTitle, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("(必填)"), ClientArea()), 0, 2);
    rbWeb = new QRadioButton(QStringLiteral("网页链接"), ClientArea());
    rbFile = new QRadioButton(QStringLiteral("文档或应用程序"), ClientArea());
    grid->addWidget(rbWeb, 1, 0);
    edtAddress = new QLineEdit(ClientArea());
    edtAddress->setMaxLength(255);
    grid->addWidget(edtAddress, 1, 1);
    lblAddress = new QLabel(QStringLiteral("(网址)"), ClientArea());
    grid->addWidget(lblAddress, 1, 2);
    grid->addWidget(rbFile, 2, 0);
    edtFile = new QLineEdit(ClientArea());
    edtFile->setMaxLength(255);
    btnBrowse = new QPushButton(QStringLiteral("浏览(&D)..."), ClientArea());
    grid->addWidget(edtFile, 2, 1);
    grid->addWidget(btnBrowse, 2, 2);
    edtNote = new QLineEdit(ClientArea());
    edtNote->setMaxLength(255);
    grid->addWidget(new QLabel(QStringLiteral("描述"), ClientArea()), 3, 0);
    grid->addWidget(edtNote, 3, 1, 1, 2);
    edtTitle->setMinimumWidth(320);

    edtTitle->setText(link.Title);
    edtNote->setText(link.Note);
    if (link.Id == -1) {
        edtAddress->setText(QStringLiteral("http://"));
        rbWeb->setChecked(true);
    } else {
        edtAddress->setText(link.lpParameters);
        rbWeb->setChecked(link.IsWebLink());
        rbFile->setChecked(!link.IsWebLink());
        if (!link.IsWebLink()) edtFile->setText(link.lpFile);
    }
    // Connected only after the radio buttons were set, so filling them above does not run
    // KindChanged.
    connect(rbWeb, &QRadioButton::toggled, this, &TToolEditorFrm::KindChanged);
    connect(btnBrowse, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("浏览"), edtFile->text());
        if (!file.isEmpty()) edtFile->setText(QDir::toNativeSeparators(file));
    });
    // Called once by hand to apply the initial kind. For a stored web link this puts
    // TLink::WebLinkFile into the disabled file edit.
    KindChanged();
}

void TToolEditorFrm::KindChanged() {
    const bool web = rbWeb->isChecked();
    // Switching to file mode clears the file edit only while it still holds the web marker. A path
    // typed earlier is overwritten each time web is chosen.
    if (web) edtFile->setText(TLink::WebLinkFile);
    else if (edtFile->text() == TLink::WebLinkFile) edtFile->clear();
    edtFile->setEnabled(!web);
    btnBrowse->setEnabled(!web);
    // A program's parameters are kept in the same column as a web address, so the edit serves both.
    lblAddress->setText(web ? QStringLiteral("(网址)") : QStringLiteral("(参数)"));
    if (!web && edtAddress->text() == QLatin1String("http://")) edtAddress->clear();
}

void TToolEditorFrm::accept() {
    TLink edited = m_link;
    edited.Title = edtTitle->text().trimmed();
    // For a web link the file edit is ignored and the marker is always stored, whatever the edit
    // shows.
    edited.lpFile = rbWeb->isChecked() ? TLink::WebLinkFile : edtFile->text().trimmed();
    edited.lpParameters = edtAddress->text().trimmed();
    edited.Note = edtNote->text().trimmed();
    // Every problem is listed in one message. If there is any, nothing is stored and the dialog
    // stays open.
    const QStringList problems = edited.Problems();
    if (!problems.isEmpty()) {
        QString text = QStringLiteral("请按以下提示完成各项内容:\t\r");
        for (const QString& p : problems) text += QStringLiteral("\r\n") + p + u'.';
        MessageBox(text, QStringLiteral("提示"), TMsgIcon::Information);
        return;
    }
    try {
        // Insert or Update returning false keeps the dialog open with no message from here. An
        // Exception shows its message and also keeps it open.
        const bool stored = edited.Id == -1 ? edited.Insert() : edited.Update();
        if (!stored) return;
    } catch (const Exception& e) {
        ShowInfo(e.Message());
        return;
    }
    // m_link changes only after a successful store, so Link() never returns an unsaved edit.
    m_link = edited;
    TADlgFrm::accept();
}

bool TToolEditorFrm::Execute(TLink& link, QWidget* parent) {
    TToolEditorFrm editor(link, parent);
    if (editor.exec() != QDialog::Accepted) return false;
    link = editor.Link();
    return true;
}
