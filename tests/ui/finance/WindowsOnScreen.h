#pragma once
// The windows the facade opened on its own: finding one, and deleting them all after a test
// (their dialogs go with them).

#include <QApplication>
#include <QWidget>

template <class W> W* Shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frm = dynamic_cast<W*>(w); frm && frm->isVisible()) return frm;
    return nullptr;
}

inline void DeleteTopLevelWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget()) w->deleteLater();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
