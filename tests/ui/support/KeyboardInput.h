#pragma once
// Keys sent as a real keyboard's would go: each to the widget that has the focus now, once the
// window system has done what it was asked to (activating a window is an event of its own).

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

inline void Type(const QString& text) {
    QApplication::processEvents();
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "no widget has the focus";
    for (const QChar c : text) {
        // QTest types ASCII only; other characters come as the text of a key without a code.
        if (c.unicode() < 128) {
            QTest::keyClick(w, c.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
        }
        w = QApplication::focusWidget();
    }
}

inline void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QApplication::processEvents();
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "no widget has the focus";
    QTest::keyClick(w, key, modifiers);
}

// The widget with the focus once pending window-system events are done.
inline QWidget* Focus() {
    QApplication::processEvents();
    return QApplication::focusWidget();
}

inline QString FocusName() {
    QWidget* w = QApplication::focusWidget();
    if (!w) return QStringLiteral("(none)");
    return QStringLiteral("%1 (%2 in %3)")
        .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), w->window()->objectName());
}
