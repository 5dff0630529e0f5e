#pragma once
// Escape pressed in a report window as a clerk presses it: an open list or calendar takes the
// key and shuts, the window stays; with nothing open the window closes and goes.

#include "ui/support/KeyboardInput.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

// Escape to whatever has the keyboard now: an open popup first, as the window system sends it.
inline void PressEscape() {
    QApplication::processEvents();
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
}

// `window` is shown and deletes itself on closing; `list` and `picker` are two of its fields.
inline void ExpectEscapeShutsAPopupThenTheWindow(QWidget* window, QComboBox* list, QDateTimeEdit* picker) {
    const QPointer<QWidget> alive(window);
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    list->setFocus();
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "Alt+Down opens the list";
    PressEscape();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_TRUE(window->isVisible()) << "Escape shut the list only";

    // The calendar opens from its arrow only.
    picker->setFocus();
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 5, picker->height() / 2));
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the arrow opens the calendar";
    PressEscape();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_TRUE(window->isVisible()) << "Escape shut the calendar only";

    PressEscape();
    EXPECT_FALSE(alive && alive->isVisible());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "a closed report window frees itself";
}
