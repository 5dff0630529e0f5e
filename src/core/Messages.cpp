/*
 * Routes every message box through one installed IMessenger, falling back to a messenger that
 * writes to the log. ShowInfo, ConfirmDelete and Confirm only frame the text and turn the pressed
 * button into a result.
 */
#include "Messages.h"

#include <QDebug>

namespace {

class LogMessenger : public IMessenger {
public:
    // Logs the caption and the trimmed text, then answers as if the affirmative button were
    // pressed: Ok for Ok and OkCancel, Yes otherwise. So ConfirmDelete and Confirm return true
    // when no user interface is installed.
    TMsgResult MessageBox(const QString& text, const QString& caption, TMsgIcon, TMsgButtons buttons) override {
        qInfo().noquote() << "[message]" << caption << text.trimmed();
        switch (buttons) {
        case TMsgButtons::Ok:
        case TMsgButtons::OkCancel:
            return TMsgResult::Ok;
        default:
            return TMsgResult::Yes;
        }
    }
};

LogMessenger logMessenger;
IMessenger* current = &logMessenger;

} // namespace

void SetMessenger(IMessenger* messenger) { current = messenger ? messenger : &logMessenger; }

IMessenger* Messenger() { return current; }

TMsgResult MessageBox(const QString& text, const QString& caption, TMsgIcon icon, TMsgButtons buttons) {
    return current->MessageBox(text, caption, icon, buttons);
}

void ShowInfo(const QString& text) {
    MessageBox(QStringLiteral("\r\n") + text + QStringLiteral("\t"), {}, TMsgIcon::Information, TMsgButtons::Ok);
}

bool ConfirmDelete(const QString& name) {
    // An empty name asks about the current record.
    const QString what = name.isEmpty() ? QStringLiteral("当前记录") : name;
    return MessageBox(QStringLiteral("\r您确定要删除 %1 吗?\t\t").arg(what), {}, TMsgIcon::Warning,
                      TMsgButtons::OkCancel) == TMsgResult::Ok;
}

bool Confirm(const QString& text) {
    return MessageBox(QStringLiteral("\r") + text, {}, TMsgIcon::Question, TMsgButtons::YesNo) == TMsgResult::Yes;
}
