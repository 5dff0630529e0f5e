/*
 * Static menu commands tied to no window. Files from TConfiger's program folder are checked for
 * existence and then opened through QDesktopServices. The text editor and calculator start
 * detached from the first candidate name that QStandardPaths finds on the executable search path;
 * an information box appears when none is found or the start fails.
 */
#include "ui/shell/TProject.h"

#include "core/AppInfo.h"
#include "core/Messages.h"
#include "core/TConfiger.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

void OpenProgramFile(const QString& name) {
    const QString path = QDir(TConfiger::ProgramFolder()).filePath(name);
    // A missing file gets a message naming its full path before openUrl is tried.
    if (!QFileInfo::exists(path)) {
        ShowInfo(QStringLiteral("找不到文件 %1").arg(path));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void StartFirst(const QStringList& candidates, const QString& what) {
    const QString program = TProject::FindProgram(candidates);
    // A missing program and a failed start give the same message built from `what`; for the
    // calculator it reads 找不到计算器程序.
    if (program.isEmpty() || !QProcess::startDetached(program, {}))
        ShowInfo(QStringLiteral("找不到%1程序.").arg(what));
}

} // namespace

void TProject::ShowReadme() {
    OpenProgramFile(QStringLiteral("readme.txt"));
}

void TProject::ShowWhatsNew() {
    OpenProgramFile(QStringLiteral("whatsnew.txt"));
}

void TProject::ShowAbout() {
    ShowInfo(QStringLiteral("%1\r\n%2 %3").arg(AppInfo.Title, AppInfo.VersionText, AppInfo.BuildText));
}

void TProject::OpenWebSite() {
    // An empty address opens nothing and shows no message; fromUserInput also accepts an address
    // written without a scheme.
    if (!AppInfo.WebAddress.isEmpty()) QDesktopServices::openUrl(QUrl::fromUserInput(AppInfo.WebAddress));
}

void TProject::SendMail() {
    // A bare mailto: URL asks the system mail handler for a new message with no recipient.
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:")));
}

void TProject::Notepad() {
    // Candidates are tried in this order, so the first installed name in the list starts,
    // whichever editor the desktop would pick by default.
    StartFirst({QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"), QStringLiteral("kate"),
                QStringLiteral("kwrite"), QStringLiteral("mousepad"), QStringLiteral("pluma"),
                QStringLiteral("xed"), QStringLiteral("leafpad")},
               QStringLiteral("文本编辑"));
}

void TProject::Calculator() {
    StartFirst({QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
                QStringLiteral("mate-calc"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")},
               QStringLiteral("计算器"));
}

QString TProject::FindProgram(const QStringList& candidates) {
    for (const QString& name : candidates) {
        const QString path = QStandardPaths::findExecutable(name);
        // The first name found on the search path wins; an empty result from findExecutable means
        // that name is not installed.
        if (!path.isEmpty()) return path;
    }
    return {};
}
