#include "ui/base/TMessageBoxMessenger.h"

#include "core/AppInfo.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon BoxIcon(TMsgIcon icon) {
    switch (icon) {
    case TMsgIcon::Information: return QMessageBox::Information;
    case TMsgIcon::Warning: return QMessageBox::Warning;
    case TMsgIcon::Error: return QMessageBox::Critical;
    case TMsgIcon::Question: return QMessageBox::Question;
    case TMsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSpec {
    QMessageBox::StandardButton button;
    const char* caption;
    TMsgResult result;
};

QList<ButtonSpec> Buttons(TMsgButtons buttons) {
    const ButtonSpec ok{QMessageBox::Ok, "确定", TMsgResult::Ok}, cancel{QMessageBox::Cancel, "取消", TMsgResult::Cancel},
        yes{QMessageBox::Yes, "是", TMsgResult::Yes}, no{QMessageBox::No, "否", TMsgResult::No};
    switch (buttons) {
    case TMsgButtons::Ok: return {ok};
    case TMsgButtons::OkCancel: return {ok, cancel};
    case TMsgButtons::YesNo: return {yes, no};
    case TMsgButtons::YesNoCancel: return {yes, no, cancel};
    }
    return {ok};
}

// The window that raised the message: the active one, else the one holding the focus, else the
// last visible window that stays on top.
QWidget* Owner() {
    if (QWidget* w = QApplication::activeWindow()) return w;
    if (QWidget* w = QApplication::focusWidget()) return w->window();
    QWidget* owner = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && !w->inherits("QMenu")) owner = w;
    return owner;
}

} // namespace

QString TMessageBoxMessenger::DisplayText(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return out.trimmed();
}

TMsgResult TMessageBoxMessenger::MessageBox(const QString& text, const QString& caption, TMsgIcon icon,
                                            TMsgButtons buttons) {
    QMessageBox box(BoxIcon(icon), caption.isEmpty() ? AppInfo.Title : caption, DisplayText(text),
                    QMessageBox::NoButton, Owner());
    // The program's list and document windows stay on top: a box under them would leave the
    // program looking frozen.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const QList<ButtonSpec> specs = Buttons(buttons);
    for (const ButtonSpec& spec : specs) {
        QPushButton* button = box.addButton(spec.button);
        button->setText(QString::fromUtf8(spec.caption));
    }
    box.setDefaultButton(specs.first().button);
    // Escape (or closing the box) answers with the last button: 取消 or 否, or 确定 when alone.
    box.setEscapeButton(specs.last().button);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonSpec& spec : specs)
        if (spec.button == clicked) return spec.result;
    return specs.last().result;
}
