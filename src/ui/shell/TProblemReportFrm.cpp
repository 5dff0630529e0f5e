/*
 * Problem report dialog that builds one read-only text from the error message, class name,
 * optional detail, program version and build, current time and OS name, and offers copy, save and
 * close. CopyReport and SaveReport both read the text back from the edit through ReportText, so
 * they export exactly what is shown. ChooseFileAndSave asks for a file name, suggesting one in the
 * home folder, and hands it to SaveReport.
 */
#include "ui/shell/TProblemReportFrm.h"

#include "core/AppInfo.h"
#include "core/Format.h"
#include "core/Messages.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSysInfo>
#include <QVBoxLayout>

TProblemReportFrm::TProblemReportFrm(const QString& message, const QString& className, const QString& detail,
                                     QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ProblemReportFrm"));
    setWindowTitle(QStringLiteral("问题报告"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请复制或保存以下内容,并发送给软件供应商:"), this));

    QString text = QStringLiteral("异常信息:\n%1\n\n异常类型: %2\n").arg(message, className);
    // When detail is empty, the whole detail section, heading included, is left out.
    if (!detail.isEmpty()) text += QStringLiteral("\n详细内容:\n%1\n").arg(detail);
    text += QStringLiteral("\n版本: %1 %2\n时间: %3\n系统: %4\n")
                .arg(AppInfo.VersionText, AppInfo.BuildText,
                     FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), QDateTime::currentDateTime()),
                     QSysInfo::prettyProductName());
    m_text = new QPlainTextEdit(text, this);
    m_text->setObjectName(QStringLiteral("memReport"));
    m_text->setReadOnly(true);
    layout->addWidget(m_text);

    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton(QStringLiteral("复制"), this);
    copy->setObjectName(QStringLiteral("btnCopy"));
    auto* save = new QPushButton(QStringLiteral("保存..."), this);
    save->setObjectName(QStringLiteral("btnSave"));
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(copy);
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(copy, &QPushButton::clicked, this, &TProblemReportFrm::CopyReport);
    connect(save, &QPushButton::clicked, this, &TProblemReportFrm::ChooseFileAndSave);
    connect(close, &QPushButton::clicked, this, &TProblemReportFrm::reject);
    resize(520, 360);
}

QString TProblemReportFrm::ReportText() const { return m_text->toPlainText(); }

void TProblemReportFrm::CopyReport() { QApplication::clipboard()->setText(ReportText()); }

bool TProblemReportFrm::SaveReport(const QString& fileName) {
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // step leaves any existing file as it was and falls through to the message.
    if (file.open(QIODevice::WriteOnly) && file.write(ReportText().toUtf8()) >= 0 && file.commit()) return true;
    // The path in the message uses the platform's native separators.
    ShowInfo(QStringLiteral("无法保存文件 %1").arg(QDir::toNativeSeparators(fileName)));
    return false;
}

void TProblemReportFrm::ChooseFileAndSave() {
    const QString fileName = QFileDialog::getSaveFileName(
        this, QStringLiteral("保存问题报告"), QDir::home().filePath(QStringLiteral("问题报告.txt")),
        QStringLiteral("文本文件 (*.txt)"));
    // An empty name means the file dialog was cancelled, so nothing is saved and no message
    // appears.
    if (!fileName.isEmpty()) SaveReport(fileName);
}
