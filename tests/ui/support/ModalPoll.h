#pragma once
// Runs an action on a modal window once it shows, for tests that drive a window opened with
// exec(). A window that does not show within the deadline fails the test, and whatever modal
// window is open instead is closed, so that the test goes on instead of hanging until the
// test runner's timeout.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

template <class T> void WhenModalShows(std::function<void(T*)> action, int deadlineMs = 10000) {
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, clock, action, deadlineMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* window = qobject_cast<T*>(modal)) {
            poll->stop();
            poll->deleteLater();
            delete clock;
            action(window);
            return;
        }
        if (clock->elapsed() < deadlineMs) return;
        poll->stop();
        poll->deleteLater();
        delete clock;
        ADD_FAILURE() << "no " << T::staticMetaObject.className() << " showed within " << deadlineMs << " ms"
                      << (modal ? " (another modal window was open and is closed)" : "");
        if (modal) modal->close();
    });
    poll->start(10);
}
