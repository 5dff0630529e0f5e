/*
 * Meets the desktop through two replaceable functions held in function-local statics. While one is
 * empty, the code falls back to a QFileDialog save dialog or QDesktopServices.
 */
#include "ui/shell/DesktopFiles.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace {
SaveFileChooser& Chooser() {
    static SaveFileChooser chooser;
    return chooser;
}
FileOpener& Opener() {
    static FileOpener opener;
    return opener;
}
} // namespace

QString ChooseSaveFile(const QString& filter, const QString& defaultSuffix, const QString& fileName) {
    if (Chooser()) return Chooser()(filter, defaultSuffix, fileName);
    // "Caption|*.a;*.b" becomes Qt's "Caption (*.a *.b)".
    const QStringList parts = filter.split(u'|');
    QString qtFilter = parts.value(0);
    // A caption that already holds a parenthesis is kept: "网页文件(*.htm;*.html)|*.htm;*.html"
    // becomes "网页文件(*.htm *.html)". Semicolons are replaced across the whole result.
    if (parts.size() > 1 && !qtFilter.contains(u'(')) qtFilter += QStringLiteral(" (%1)").arg(parts[1]);
    qtFilter.replace(u';', u' ');
    QFileDialog dialog(nullptr, QString(), fileName, qtFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // A cancelled dialog, or one with no file, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

bool OpenWithDesktop(const QString& fileName) {
    if (Opener()) return Opener()(fileName);
    // A relative name is resolved against the current directory before it becomes a file URL.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
}

void SetSaveFileChooser(SaveFileChooser chooser) { Chooser() = std::move(chooser); }
void SetFileOpener(FileOpener opener) { Opener() = std::move(opener); }
